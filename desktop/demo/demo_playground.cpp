/*
 * Builds the demo's play screen and runs its touch handling. A touch starts in onTouchBegan, which
 * either picks up the star or drops a ball; draggingStar records the choice, and the move and end
 * handlers act only while it is set. The balls run on their own actions and need no further calls.
 */
#include "desktop/demo/demo_playground.h"

#include "desktop/demo/demo_home.h"
#include "desktop/demo/demo_screen.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/core/director.h"
#include "engine/core/sprite.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener.h"

namespace desktop::demo {
namespace {

constexpr float kLiftedScale = 1.25f;

}  // namespace

std::unique_ptr<engine::Scene> DemoPlayground::createScene() {
    return sceneOf<DemoPlayground>();
}

bool DemoPlayground::init() {
    if (!Layer::init()) return false;
    addBackground(*this, {200, 239, 193});

    star = addPicture(*this, DemoPicture::Star, windowPoint(0.3f, 0.55f), "star");
    if (auto* ball = addPicture(*this, DemoPicture::Ball, windowPoint(0.1f, 0.12f), "rolling ball")) {
        const engine::Vec2 across = windowPoint(0.8f, 0.0f);
        // Spawn runs the move and the turn side by side. The way back undoes both, two turns out
        // and two turns back, so each 4-second round ends where it began.
        auto roll = [](engine::Vec2 by, float degrees) {
            return engine::Spawn::create(engine::MoveBy::create(2.0f, by),
                                         engine::RotateBy::create(2.0f, degrees));
        };
        ball->runAction(engine::RepeatForever::create(
            engine::Sequence::create(roll(across, 720.0f), roll(-across, -720.0f))));
    }

    auto& dispatcher = engine::Director::getInstance().getEventDispatcher();
    auto touches = engine::EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    touches->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) {
        onTouchMoved(touch, event);
    };
    touches->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) {
        onTouchEnded(touch, event);
    };
    // This copies the handler, so it has to follow the assignment of onTouchEnded. A cancelled
    // touch then also puts the star down instead of leaving it lifted.
    touches->onTouchCancelled = touches->onTouchEnded;
    dispatcher.addEventListenerWithSceneGraphPriority(std::move(touches), this);
    auto keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) { onKeyReleased(key, event); };
    dispatcher.addEventListenerWithSceneGraphPriority(std::move(keys), this);
    return true;
}

bool DemoPlayground::onTouchBegan(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 at = convertToNodeSpace(touch->getLocation());
    if (star != nullptr && star->getBoundingBox().containsPoint(at)) {
        // Set only after the null test on star, which is why the other two handlers can use star
        // without one.
        draggingStar = true;
        // A star touched again soon after release may still be shrinking; that action would work
        // against the lift.
        star->stopAllActions();
        star->runAction(engine::ScaleTo::create(0.1f, kLiftedScale));
    } else {
        dropBall(at);
    }
    return true;
}

void DemoPlayground::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (draggingStar) star->setPosition(convertToNodeSpace(touch->getLocation()));
}

void DemoPlayground::onTouchEnded(engine::Touch*, engine::Event*) {
    if (!draggingStar) return;
    draggingStar = false;
    star->stopAllActions();
    star->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.3f, 1.0f)));
}

void DemoPlayground::dropBall(engine::Vec2 at) {
    auto* ball = addPicture(*this, DemoPicture::Ball, at, "dropped ball");
    if (ball == nullptr) return;
    // Starting from nothing lets the ball grow into view. It takes 0.4 seconds to pop up, waits 2,
    // fades for 0.5 and then removes itself, so dropped balls do not pile up.
    ball->setScale(0.0f);
    ball->runAction(engine::Sequence::create(engine::EaseBackOut::create(engine::ScaleTo::create(0.4f, 1.0f)),
                                             engine::DelayTime::create(2.0f), engine::FadeOut::create(0.5f),
                                             engine::RemoveSelf::create()));
}

void DemoPlayground::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // A fresh home screen is built each time, and the change has no fade.
    if (key == engine::KeyCode::Back) engine::Director::getInstance().replaceScene(DemoHome::createScene());
}

}  // namespace desktop::demo
