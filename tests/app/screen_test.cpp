#include "app/screen.h"

#include <gtest/gtest.h>

#include "engine/core/director.h"
#include "engine/events/event_dispatcher.h"
#include "tests/support/game_harness.h"

namespace game {

namespace {

// Screens made for these tests: a parent, a child whose back key leads to it, and a screen whose
// construction fails.
class ParentScreen : public Screen<ParentScreen> {
    bool buildLayout() override { return true; }
};

class ChildScreen : public Screen<ChildScreen> {
  public:
    int began = 0, moved = 0, ended = 0, cancelled = 0;
    bool wantsCancel = false;

  private:
    std::string_view analyticsName() const override { return "ChildScreen"; }
    bool handlesTouchCancelled() const override { return wantsCancel; }
    bool buildLayout() override { return true; }
    bool onTouchBegan(const engine::Touch&) override { return ++began, true; }
    void onTouchMoved(const engine::Touch&) override { ++moved; }
    void onTouchEnded(const engine::Touch&) override { ++ended; }
    void onTouchCancelled(const engine::Touch&) override { ++cancelled; }
    SceneFactory backTarget() const override { return &ParentScreen::createScene; }
};

class FailingScreen : public Screen<FailingScreen> {
    bool buildLayout() override { return false; }
};

class ScreenSkeleton : public ::testing::Test {
  protected:
    GameHarness game;
};

TEST_F(ScreenSkeleton, SceneHoldsTheScreenAsItsOnlyChildAndReportsIt) {
    ChildScreen* screen = game.runScreen<ChildScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(game.scene()->getChildrenCount(), 1u);
    EXPECT_EQ(game.screenName(), "ChildScreen");
    EXPECT_EQ(screen->getTag(), engine::Node::kNoTag);
    EXPECT_EQ(screen->getLocalZOrder(), 0);
    EXPECT_EQ(game.trace().values("analytics", "name"), std::vector<std::string>{"ChildScreen"});
}

TEST_F(ScreenSkeleton, FailedConstructionGivesAnEmptySceneAndPlayGoesOn) {
    game.run(FailingScreen::createScene());
    ASSERT_NE(game.scene(), nullptr);
    EXPECT_EQ(game.scene()->getChildrenCount(), 0u);
    EXPECT_EQ(FailingScreen::create(), nullptr);
    game.advance(1.0);
}

TEST_F(ScreenSkeleton, TouchLocationIsInTheScreensCoordinates) {
    ChildScreen* screen = game.runScreen<ChildScreen>();
    game.touchDown(100, 700);
    EXPECT_EQ(screen->getTouchLocation(), engine::Vec2(100, 68));
    game.touchMove(300, 200);
    EXPECT_EQ(screen->getTouchLocation(), engine::Vec2(300, 568));
    game.touchUp(310, 210);
    EXPECT_EQ(screen->getTouchLocation(), engine::Vec2(310, 558));
    EXPECT_EQ(screen->began, 1);
    EXPECT_EQ(screen->moved, 1);
    EXPECT_EQ(screen->ended, 1);
}

TEST_F(ScreenSkeleton, TouchesAreNotSwallowedFromTheScreenBelowAPopup) {
    ChildScreen* screen = game.runScreen<ChildScreen>();
    ChildScreen* popup = screen->addChild(ChildScreen::create(), kPopupZOrder, kSettingsPanelTag);
    game.stepFrames(1);
    game.tap(50, 50);
    EXPECT_EQ(popup->began, 1);
    EXPECT_EQ(screen->began, 1);
}

TEST_F(ScreenSkeleton, CancelledTouchReachesOnlyScreensThatBindIt) {
    ChildScreen* plain = game.runScreen<ChildScreen>();
    game.touchDown(10, 10);
    engine::Director::getInstance().getEventDispatcher().cancelAllTouches();
    EXPECT_EQ(plain->cancelled, 0);

    std::unique_ptr<ChildScreen> listening(new ChildScreen());
    listening->wantsCancel = true;
    ASSERT_TRUE(listening->init());
    ChildScreen* cancelling = plain->addChild(std::move(listening));
    game.stepFrames(1);
    game.touchDown(10, 10, 1);
    engine::Director::getInstance().getEventDispatcher().cancelAllTouches();
    EXPECT_EQ(cancelling->cancelled, 1);
    EXPECT_EQ(cancelling->getTouchLocation(), engine::Vec2(10, 758));
}

TEST_F(ScreenSkeleton, BackKeyClosesTheSettingsPanelFirstThenGoesUp) {
    ChildScreen* screen = game.runScreen<ChildScreen>();
    engine::Node* panel = screen->addChild(engine::Node::create(), kPopupZOrder, kSettingsPanelTag);
    bool panelTimerFired = false;
    panel->scheduleOnce([&](float) { panelTimerFired = true; }, 0.5f, "probe");

    game.pressBack();
    EXPECT_EQ(game.screenName(), "ChildScreen");
    EXPECT_EQ(screen->getChildByTag(kSettingsPanelTag), nullptr);
    game.advance(1.0);
    EXPECT_FALSE(panelTimerFired) << "the panel is removed with clean-up";

    game.pressBack();
    game.stepFrames(1);
    EXPECT_EQ(game.screenName(), "ParentScreen");
}

TEST_F(ScreenSkeleton, BackKeyWithoutPanelGoesUpAtOnceAndOtherKeysDoNothing) {
    game.runScreen<ChildScreen>();
    engine::Director::getInstance().getInputQueue().pushKey(engine::KeyCode::Enter, false);
    game.stepFrames(2);
    EXPECT_EQ(game.screenName(), "ChildScreen");
    game.pressBack();
    game.stepFrames(1);
    EXPECT_EQ(game.screenName(), "ParentScreen");
    EXPECT_FALSE(engine::Director::getInstance().isInTransition());
}

TEST_F(ScreenSkeleton, BackKeyOnAScreenWithoutTargetDoesNothing) {
    ParentScreen* screen = game.runScreen<ParentScreen>();
    screen->addChild(engine::Node::create(), kPopupZOrder, kSettingsPanelTag);
    game.pressBack();
    game.stepFrames(1);
    EXPECT_EQ(game.screen(), screen);
    EXPECT_NE(screen->getChildByTag(kSettingsPanelTag), nullptr);
}

TEST_F(ScreenSkeleton, TouchOffSilencesEveryListenerUntilTouchOn) {
    ChildScreen* screen = game.runScreen<ChildScreen>();
    screen->TouchOff();
    game.tap(10, 10);
    game.pressBack();
    game.stepFrames(1);
    EXPECT_EQ(screen->began, 0);
    EXPECT_EQ(game.screen(), screen);
    screen->TouchOn();
    game.tap(10, 10);
    EXPECT_EQ(screen->began, 1);
}

}  // namespace

}  // namespace game
