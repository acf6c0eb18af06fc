#include "toolkit/layout.h"

#include <memory>

engine::Sprite* createSprite(engine::Node* parent, std::string fileName, float x, float y) {
    std::unique_ptr<engine::Sprite> sprite = engine::Sprite::create(fileName);
    if (!sprite) return nullptr;
    sprite->setPosition(x, y);
    return parent->addChild(std::move(sprite), 0);
}

engine::Sprite* createSprite(engine::Node* parent, std::string fileName, engine::Vec2 position, int tag,
                             int zOrder) {
    std::unique_ptr<engine::Sprite> sprite = engine::Sprite::create(fileName);
    if (!sprite) return nullptr;
    sprite->setPosition(position);
    return parent->addChild(std::move(sprite), zOrder, tag);
}
