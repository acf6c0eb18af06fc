/*
 * Gives both demo screens their shared layout and node building, with positions taken from the
 * current window size.
 */
#include "desktop/demo/demo_screen.h"

#include "engine/core/director.h"
#include "engine/core/sprite.h"

namespace desktop::demo {

engine::Vec2 windowPoint(float xFraction, float yFraction) {
    const engine::Size window = engine::Director::getInstance().getWinSize();
    return {window.width * xFraction, window.height * yFraction};
}

void addBackground(engine::Node& screen, engine::Color3B color) {
    // Order -1 puts the colour behind the pictures, which addPicture adds without an order of
    // their own.
    screen.addChild(engine::ColorLayer::create(engine::Color4B(color, 255)), -1);
}

engine::Sprite* addPicture(engine::Node& parent, DemoPicture picture, engine::Vec2 position,
                           const char* name) {
    auto sprite = engine::Sprite::createWithTexture(makeDemoPicture(picture));
    if (!sprite) return nullptr;
    sprite->setPosition(position);
    sprite->setName(name);
    // The parent takes ownership; the caller gets a plain pointer to use, not to delete.
    return parent.addChild(std::move(sprite));
}

}  // namespace desktop::demo
