/*
 * Places text, boxes and the background of the grown-ups' screens in a 1024 x 768 frame. Positions
 * go through framePoint, while sizes and fonts are multiplied by frameScale, so both must use the
 * same scale to stay aligned. Both read the window size at the moment of the call, so nodes
 * already placed do not follow a later change of size.
 */
#include "grownups/grown_up_look.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "app/corner_buttons.h"
#include "app/design_placement.h"
#include "engine/core/director.h"
#include "engine/trace/log.h"

namespace game {

// Offsets are taken from the frame's centre (512, 384), which lands on the window's centre. In a
// 1280 x 768 window the scale is min(1.25, 1) = 1, so frame x 0 falls at 128 and an equal margin
// is left on the right.
engine::Vec2 framePoint(double x, double y) {
    const engine::Size window = engine::Director::getInstance().getWinSize();
    const double scale = frameScale();
    return {static_cast<float>(window.width / 2.0 + (x - 512) * scale),
            static_cast<float>(window.height / 2.0 + (y - 384) * scale)};
}

float frameScale() {
    const engine::Size window = engine::Director::getInstance().getWinSize();
    return std::min(window.width / 1024.0f, window.height / 768.0f);
}

void placeGrownUpBackground(engine::Node* screen, double x, double y, double width, double height) {
    placeStretched(screen, "default_bg.png", 512, 384);
    addBox(screen, x, y, width, height, grownUpLook::kPaper);
}

engine::Label* addText(engine::Node* parent, const std::string& text, double x, double y, float fontSize,
                       engine::Color4B colour, engine::TextHAlignment alignment) {
    std::unique_ptr<engine::Label> label = engine::Label::createWithSystemFont(
        text, "", fontSize * frameScale(), engine::Size::ZERO, alignment, engine::TextVAlignment::Center);
    if (!label) {
        engine::logText("grown-ups: the text '" + text + "' cannot be shown");
        return nullptr;
    }
    label->setTextColor(colour);
    // The anchor decides which way longer text grows from x: rightwards when left-aligned,
    // leftwards when right-aligned, both ways when centred.
    const float anchorX = alignment == engine::TextHAlignment::Left    ? 0.0f
                          : alignment == engine::TextHAlignment::Right ? 1.0f
                                                                       : 0.5f;
    label->setAnchorPoint({anchorX, 0.5f});
    label->setPosition(framePoint(x, y));
    return parent->addChild(std::move(label), 1);
}

engine::ColorLayer* addBox(engine::Node* parent, double x, double y, double width, double height,
                           engine::Color4B colour, int zOrder) {
    const float scale = frameScale();
    std::unique_ptr<engine::ColorLayer> box = engine::ColorLayer::create(
        colour, static_cast<float>(width) * scale, static_cast<float>(height) * scale);
    if (!box) return nullptr;
    box->setAnchorPoint({0.5f, 0.5f});
    box->setPosition(framePoint(x, y));
    return parent->addChild(std::move(box), zOrder);
}

// The position is half the box's own size, not a framePoint, because a child is placed relative to
// its parent. That size is already scaled: at scale 1.25 a 96-unit key is 120 wide and its label
// sits at (60, 60). A null box gives a null label, so callers can pass on addBox's result
// unchecked.
engine::Label* addTextOnBox(engine::ColorLayer* box, const std::string& text, float fontSize,
                            engine::Color4B colour) {
    if (!box) return nullptr;
    std::unique_ptr<engine::Label> label =
        engine::Label::createWithSystemFont(text, "", fontSize * frameScale(), engine::Size::ZERO,
                                            engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    if (!label) return nullptr;
    label->setTextColor(colour);
    const engine::Size size = box->getContentSize();
    label->setPosition(size.width / 2, size.height / 2);
    return box->addChild(std::move(label), 1);
}

// Uses the corner constants with the design placement instead of framePoint, so the button is not
// tied to the centred frame.
engine::Sprite* placeBackButton(engine::Node* screen) {
    return placeAtDesignScale(screen, "btn_back.png", kTopLeftCornerX, kTopLeftCornerY, kCornerButtonZOrder);
}

}  // namespace game
