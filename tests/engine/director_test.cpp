/*
 * Checks how the director changes scenes, plainly or through a fade, and how its loop switches
 * behave. Screens write their enter, exit and release into a log shared with the test, so the
 * order of these events can be compared as a list. Scene requests are made between steps or from
 * inside callbacks, and take effect in a later step. The fade tests count frames of 1/60 s to
 * reach known points of the transition.
 */
#include <gtest/gtest.h>

#include "engine/actions/instant_actions.h"
#include "engine/core/fade_transition.h"
#include "engine/core/scene.h"
#include "engine/events/event_dispatcher.h"
#include "engine_fixture.h"

namespace engine {
namespace {

class DirectorTest : public testing::EngineTest {
  protected:
    // Outlives the scenes, which the engine tears down after the test body.
    std::vector<std::string> events;
};

// A screen that records when it enters, leaves and dies.
class LoggingScreen : public Layer {
  public:
    LoggingScreen(std::vector<std::string>& log, std::string screenName)
        : events(log), name(std::move(screenName)) {}
    // Writes to the log while dying, so the log must outlive the screen.
    ~LoggingScreen() override { events.push_back(name + " released"); }
    void onEnter() override {
        Layer::onEnter();
        events.push_back(name + " enter");
    }
    void onExit() override {
        events.push_back(name + " exit");
        Layer::onExit();
    }

  private:
    std::vector<std::string>& events;
    std::string name;
};

// The scene comes back not yet running and owned by the caller; its one child is the logging
// screen, which tests reach as the front child.
std::unique_ptr<Scene> sceneWith(std::vector<std::string>& log, const std::string& name) {
    auto scene = Scene::create();
    scene->addChild(createNode<LoggingScreen>(log, name));
    return scene;
}

TEST_F(DirectorTest, ReplacementTakesEffectBeforeTheNextFrameAndReleasesTheOldSceneAfter) {
    std::vector<std::string>& log = events;
    director().replaceScene(sceneWith(log, "first"));
    // The request is merely noted: until the next step the fixture's own scene goes on running.
    EXPECT_EQ(director().getRunningScene(), &scene());
    stepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first enter"}));
    EXPECT_EQ(director().getRunningScreenName(), "LoggingScreen");

    // Replaced from inside the running screen's own timer.
    Node* screen = director().getRunningScene()->getChildren().front();
    screen->scheduleOnce([&](float) { director().replaceScene(sceneWith(log, "second")); }, 0.5f, "leave");
    // The timer fires in the 30th frame, but the log stays as it was. The swap waits for the 31st,
    // so the screen is not released while its own callback runs.
    stepFrames(30);
    EXPECT_EQ(log, (std::vector<std::string>{"first enter"}));
    stepFrames(1);
    // The old screen leaves before the new one enters, and is released last.
    EXPECT_EQ(log, (std::vector<std::string>{"first enter", "first exit", "second enter", "first released"}));
    // One trace line for each of the two scenes, named by the screen's class and not by its log
    // name.
    EXPECT_EQ(traceLines({"\"kind\": \"scene\"", "\"screen\": \"LoggingScreen\""}).size(), 2u);
}

TEST_F(DirectorTest, TheLastRequestOfAFrameWins) {
    std::vector<std::string>& log = events;
    director().replaceScene(sceneWith(log, "a"));
    director().replaceScene(sceneWith(log, "b"));
    director().replaceScene(nullptr);  // refused, changes nothing
    stepFrames(1);
    // Scene a never ran, so it has a release but no enter or exit.
    EXPECT_EQ(log, (std::vector<std::string>{"b enter", "a released"}));
    EXPECT_EQ(director().getDisplacedSceneCount(), 1u) << "a was built for nothing";
}

TEST_F(DirectorTest, FadeGoesThroughBlackAndHandsOverAtTheEnd) {
    std::vector<std::string>& log = events;
    director().replaceScene(sceneWith(log, "old"));
    stepFrames(1);
    log.clear();
    director().replaceSceneWithFade(sceneWith(log, "new"), 1.0f);
    stepFrames(1);
    ASSERT_TRUE(director().isInTransition());
    auto* fade = dynamic_cast<FadeTransition*>(director().getRunningScene());
    ASSERT_NE(fade, nullptr);
    // The running scene is now the fade itself, yet the name is that of the screen and not of the
    // transition.
    EXPECT_EQ(director().getRunningScreenName(), "LoggingScreen");
    // The new scene enters as the fade begins, before the old one has left.
    EXPECT_EQ(log, (std::vector<std::string>{"new enter"}));

    // The old scene shows under growing black, then leaves at half time.
    const Node* black = fade->getChildren().front();
    // With the step that began the fade this makes 15 frames, 0.25 s of 1 s. Black grows over the
    // first half, so it is half way, about 128.
    stepFrames(14);
    EXPECT_NEAR(black->getOpacity(), 128, 2);
    EXPECT_NE(fade->getOutgoingScene(), nullptr);
    // Frame 30, the middle: black is full, and under its cover the old scene is dropped.
    stepFrames(15);
    EXPECT_EQ(black->getOpacity(), 255);
    EXPECT_EQ(fade->getOutgoingScene(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"new enter", "old exit", "old released"}));
    stepFrames(15);
    EXPECT_NEAR(black->getOpacity(), 128, 2);
    EXPECT_TRUE(director().isInTransition());
    // Frame 60 ends the fade. `fade` and `black` belong to the transition, so they are not used
    // after this.
    stepFrames(15);
    EXPECT_FALSE(director().isInTransition());
    EXPECT_EQ(director().getRunningScene(), director().getCurrentScene());
    EXPECT_EQ(log, (std::vector<std::string>{"new enter", "old exit", "old released"}));
}

TEST_F(DirectorTest, FadeShowsBlackAtItsMiddle) {
    auto white = Scene::create();
    // A white picture to begin with, so that black in the middle can come from nothing but the
    // fade.
    white->addChild(ColorLayer::create(Color4B::WHITE));
    director().replaceScene(std::move(white));
    stepFrames(1);
    EXPECT_EQ(director().getRenderer().captureFrame().pixel(5, 5)[0], 255);
    director().replaceSceneWithFade(Scene::create(), 1.0f);
    stepFrames(30);
    const Image middle = director().getRenderer().captureFrame();
    EXPECT_EQ(middle.pixel(5, 5)[0], 0);
    // Full alpha tells opaque black from a frame that is merely empty.
    EXPECT_EQ(middle.pixel(5, 5)[3], 255);
}

TEST_F(DirectorTest, NoInputReachesAnyoneDuringAFade) {
    std::vector<std::string>& log = events;
    auto scene = sceneWith(log, "next");
    Node* screen = scene->getChildren().front();
    int touches = 0;
    auto listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) { return ++touches, true; };
    director().getEventDispatcher().addEventListenerWithSceneGraphPriority(std::move(listener), screen);
    director().replaceSceneWithFade(std::move(scene), 0.5f);
    stepFrames(1);
    director().getInputQueue().pushTouch(TouchPhase::Began, 0, {1, 1});
    stepFrames(1);
    // The listener's screen has already entered, so it is the fade that keeps the touch from it.
    EXPECT_EQ(touches, 0);
    stepFrames(30);
    director().getInputQueue().pushTouch(TouchPhase::Began, 0, {1, 1});
    stepFrames(1);
    // One and not two: the touch made during the fade was dropped, not kept for later.
    EXPECT_EQ(touches, 1);
}

TEST_F(DirectorTest, ScreenReplacedFromItsOwnCallbackAction) {
    std::vector<std::string>& log = events;
    auto first = sceneWith(log, "menu");
    Node* menu = first->getChildren().front();
    // Given to the screen before its scene runs, the action waits for the scene to enter and then
    // asks for the replacement from within its own step.
    menu->runAction(CallFunc::create([&] { director().replaceSceneWithFade(sceneWith(log, "game"), 0.2f); }));
    director().replaceScene(std::move(first));
    // The fade takes 12 frames of the 20, which leaves room for the steps that bring up the menu
    // and start it.
    stepFrames(20);
    EXPECT_EQ(log, (std::vector<std::string>{"menu enter", "game enter", "menu exit", "menu released"}));
    EXPECT_FALSE(director().isInTransition());
}

TEST_F(DirectorTest, EndAndTheLoopSwitches) {
    EXPECT_FALSE(director().isEndRequested());
    director().end();
    EXPECT_TRUE(director().isEndRequested());
    director().setAnimationInterval(1.0 / 30.0);
    // A negative interval is refused and the earlier one stays.
    director().setAnimationInterval(-1.0);
    EXPECT_DOUBLE_EQ(director().getAnimationInterval(), 1.0 / 30.0);
    director().setDisplayStats(true);
    EXPECT_TRUE(director().isDisplayStats());
    EXPECT_EQ(director().getWinSize(), Size(kWidth, kHeight));
    stepFrames(60);
    // Neither the end request nor the new interval changes what a step does: 60 frames still add
    // up to 1 s.
    EXPECT_NEAR(director().getTotalTime(), 1.0, 1e-5);
    director().stopAnimation();
    stepFrames(60);
    // Once the animation is stopped, steps no longer move the time on.
    EXPECT_NEAR(director().getTotalTime(), 1.0, 1e-5);
}

}  // namespace
}  // namespace engine
