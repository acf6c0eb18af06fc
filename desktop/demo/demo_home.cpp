/*
 * Builds the demo's opening screen and handles its input. init adds the pictures with looping
 * actions and then registers touch and key listeners that forward to the member handlers. A tap on
 * the tile sets leaving, which blocks further taps while the fade to the playground runs.
 */
#include "desktop/demo/demo_home.h"

#include "desktop/demo/demo_playground.h"
#include "desktop/demo/demo_screen.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/core/director.h"
#include "engine/core/sprite.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener.h"

namespace desktop::demo {
namespace {

constexpr float kFadeSeconds = 0.5f;

}  // namespace

std::unique_ptr<engine::Scene> DemoHome::createScene() {
    return sceneOf<DemoHome>();
}

bool DemoHome::init() {
    if (!Layer::init()) return false;
    addBackground(*this, {143, 211, 244});

    playTile = addPicture(*this, DemoPicture::Tile, windowPoint(0.5f, 0.5f), "play");
    if (playTile) {
        // Both halves together bring the scale back to 1.0, so the loop repeats every 1.2 seconds
        // without a jump.
        playTile->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::ScaleTo::create(0.6f, 1.08f), engine::ScaleTo::create(0.6f, 1.0f))));
    }
    if (auto* ball = addPicture(*this, DemoPicture::Ball, windowPoint(0.2f, 0.15f), "ball")) {
        // windowPoint serves here as a distance: the ball starts at 0.2 of the width, hops 0.6 to
        // reach 0.8, then goes back by the same amount. In a window 1000 wide that is 200 to 800.
        const engine::Vec2 across = windowPoint(0.6f, 0.0f);
        const float height = windowPoint(0.0f, 0.15f).y;
        ball->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::JumpBy::create(1.5f, across, height, 3),
                                     engine::JumpBy::create(1.5f, -across, height, 3))));
    }
    if (auto* star = addPicture(*this, DemoPicture::Star, windowPoint(0.85f, 0.8f), "star")) {
        star->runAction(engine::RepeatForever::create(engine::RotateBy::create(4.0f, 360.0f)));
    }

    auto& dispatcher = engine::Director::getInstance().getEventDispatcher();
    auto touches = engine::EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    dispatcher.addEventListenerWithSceneGraphPriority(std::move(touches), this);
    auto keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) { onKeyReleased(key, event); };
    dispatcher.addEventListenerWithSceneGraphPriority(std::move(keys), this);
    return true;
}

bool DemoHome::onTouchBegan(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 at = convertToNodeSpace(touch->getLocation());
    // The null test covers a tile that could not be made. The touch is claimed either way, with
    // true.
    if (leaving || playTile == nullptr || !playTile->getBoundingBox().containsPoint(at)) return true;
    leaving = true;
    // The endless pulse would otherwise go on changing the scale against the press animation.
    playTile->stopAllActions();
    playTile->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.3f, 0.9f)));
    engine::Director::getInstance().replaceSceneWithFade(DemoPlayground::createScene(), kFadeSeconds);
    return true;
}

void DemoHome::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key == engine::KeyCode::Back) engine::Director::getInstance().end();
}

}  // namespace desktop::demo
