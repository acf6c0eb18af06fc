#include "toolkit/layout.h"

#include <memory>

namespace game {

namespace {

constexpr int kLabelZOrder = 1;

}  // namespace

engine::Sprite* createSprite(engine::Node* parent, const std::string& fileName, float x, float y) {
    std::unique_ptr<engine::Sprite> sprite = engine::Sprite::create(fileName);
    if (!sprite) return nullptr;
    sprite->setPosition(x, y);
    return parent->addChild(std::move(sprite), 0);
}

engine::Sprite* createSprite(engine::Node* parent, const std::string& fileName, engine::Vec2 position,
                             int tag, int zOrder) {
    std::unique_ptr<engine::Sprite> sprite = engine::Sprite::create(fileName);
    if (!sprite) return nullptr;
    sprite->setPosition(position);
    return parent->addChild(std::move(sprite), zOrder, tag);
}

bool isButtonHit(const engine::Node* button, engine::Vec2 point) {
    return button && button->getBoundingBox().containsPoint(point);
}

engine::BitmapFontLabel* createLabelWithBMFont(engine::Node* parent, const std::string& text,
                                               const std::string& fontFile, float x, float y, float fontSize,
                                               int tag) {
    std::unique_ptr<engine::BitmapFontLabel> label =
        engine::BitmapFontLabel::create(text, fontFile, engine::TextHAlignment::Left);
    if (!label) return nullptr;
    label->setPosition(x, y);
    label->setFontSize(fontSize);
    return parent->addChild(std::move(label), kLabelZOrder, tag);
}

}  // namespace game
