#include <gtest/gtest.h>

#include <algorithm>

#include "app/design_scaling.h"
#include "app/popup_tags.h"
#include "menus/level_complite.h"
#include "tests/tracing/tracing_play.h"
#include "toolkit/pixel_collision.h"
#include "tracing/data/dot_layout.h"

namespace game {

namespace {

using tracing::GlyphSet;

constexpr Glyph kCapitalA{GlyphSet::capital, 1};

// Capital A on a small window (frames are drawn in software; a small window keeps them quick).
class TracingA : public ::testing::Test {
  protected:
    GameHarness game{384, 288};
    TracingPlay play{game};
    TracingScreen* screen = nullptr;

    void SetUp() override { ASSERT_NE(screen = play.open(kCapitalA), nullptr); }

    // Whether dot n's centre lies on the coloured part of another dot's picture.
    bool isUnder(int dot, int picture) const { return play.isOnDot(play.centreOfDot(dot), picture); }
};

// A touch on the due dot takes it, and the dots after it that lie under the finger as well (a
// dot's picture reaches a little over its neighbours' centres).
TEST_F(TracingA, TheDueDotIsTakenShownInColourAndHeard) {
    EXPECT_EQ(screen->getNextDot(), 1);
    EXPECT_EQ(play.dot(1)->getLocalZOrder(), -1);
    const int due = play.dueAfterTouch(play.centreOfDot(1), 1);
    ASSERT_GT(due, 1);

    play.tapDot(1);

    EXPECT_EQ(screen->getNextDot(), due);
    for (int dot = 1; dot < due; ++dot) EXPECT_EQ(play.dot(dot)->getLocalZOrder(), 1) << "dot " << dot;
    EXPECT_EQ(play.dot(due)->getLocalZOrder(), -1);
    EXPECT_EQ(play.plays("draw.mp3"), 1u);
    for (int next = 2; next <= due; ++next) {
        EXPECT_EQ(game.trace().count("log", {{"text", std::to_string(next)}}), 1u) << next;
    }
}

// A dot that is not due is not taken even with the finger right on it, wherever it lies, until
// the dots before it are.
TEST_F(TracingA, DotsOutOfOrderAreNeverTaken) {
    for (int due : {1, 6}) {
        if (due > 1) play.follow(due - 1);
        ASSERT_EQ(screen->getNextDot(), due);
        const std::size_t sounds = play.plays("draw.mp3");
        for (int dot = due + 1; dot <= 24; ++dot) {
            if (isUnder(dot, due)) continue;  // the finger would be on the due dot as well
            play.tapDot(dot);
            EXPECT_EQ(screen->getNextDot(), due) << "a touch on dot " << dot;
            EXPECT_EQ(play.dot(dot)->getLocalZOrder(), -1) << "dot " << dot;
        }
        EXPECT_EQ(play.plays("draw.mp3"), sounds);
    }
}

// A dot's hit area is finger-sized but stops short of its neighbours' centres: a finger put down
// on dot 2 first takes nothing, and on dot 1 then takes dot 1 alone.
TEST_F(TracingA, DotTwoBeforeDotOneTakesNothingThenDotOneIsTaken) {
    play.tapDot(2);
    EXPECT_EQ(screen->getNextDot(), 1);
    EXPECT_EQ(play.plays("draw.mp3"), 0u);
    play.tapDot(1);
    EXPECT_EQ(screen->getNextDot(), 2);
    EXPECT_EQ(play.dot(1)->getLocalZOrder(), 1);
    EXPECT_EQ(play.plays("draw.mp3"), 1u);
}

// Dots 4 and 5 are moved so that their coloured parts lie on dot 3's centre: one touch there
// takes 3, 4 and 5 in the one event, and not 6.
TEST_F(TracingA, OneTouchTakesEveryConsecutiveDotUnderTheFinger) {
    play.follow(2);
    ASSERT_EQ(screen->getNextDot(), 3);
    for (int dot : {4, 5})
        play.dot(dot)->setPosition(play.dot(dot)->getPosition() + play.centreOfDot(3) -
                                   play.centreOfDot(dot));

    const engine::Vec2 finger = play.pixelOfDot(3);
    game.touchDown(finger.x, finger.y);

    EXPECT_EQ(screen->getNextDot(), 6);
    for (int dot : {3, 4, 5}) EXPECT_EQ(play.dot(dot)->getLocalZOrder(), 1) << "dot " << dot;
    EXPECT_EQ(play.dot(6)->getLocalZOrder(), -1);
}

TEST_F(TracingA, TheDrawingSoundStartsAtMostEvery034SecondsWhileDragging) {
    // A quick finger: about a dot every 0.1 s along the first stroke.
    play.follow(10, 8.0f);
    const std::vector<double> whileDragging = play.playTimes("draw.mp3");
    ASSERT_GE(whileDragging.size(), 2u);
    for (std::size_t i = 1; i < whileDragging.size(); ++i) {
        EXPECT_GE(whileDragging[i] - whileDragging[i - 1], 0.34 - 1e-6);
    }
    EXPECT_LT(whileDragging.size(), 10u);

    // Lifting the finger lets the next dot sound at once.
    play.tapDot(11);
    const std::vector<double> all = play.playTimes("draw.mp3");
    ASSERT_EQ(all.size(), whileDragging.size() + 1);
    EXPECT_LT(all.back() - whileDragging.back(), 0.34);
}

TEST_F(TracingA, AfterTheLastDotNothingMoreIsTakenAndThePraisePlaysOnce) {
    play.follow();
    ASSERT_TRUE(screen->isComplete());
    EXPECT_EQ(screen->getNextDot(), 25);
    EXPECT_EQ(play.praises(), 1u);
    const std::size_t sounds = play.plays("draw.mp3");

    // Before the level complete screen arrives: dots, the settings button, a drag.
    play.tapDot(24);
    play.tapDot(1);
    game.tapNode(*game.spriteWithTexture("btn_settings.png"));
    play.follow();
    EXPECT_EQ(play.plays("draw.mp3"), sounds);
    EXPECT_EQ(play.praises(), 1u);
    EXPECT_EQ(screen->getChildByTag(kSettingsPanelTag), nullptr);

    game.advance(1.0);
    EXPECT_EQ(game.findByType("LevelComplite").size(), 1u);
    play.follow();
    EXPECT_EQ(play.praises(), 1u);
    EXPECT_EQ(game.findByType("LevelComplite").size(), 1u);
}

// One second after the praise the level complete screen is added under tag 6000 above the
// window, and drops into place in 0.5 s, overshooting a little on the way.
TEST_F(TracingA, TheLevelCompleteScreenDropsInOneSecondAfterThePraise) {
    play.follow();
    const double praisedAt = game.trace().find("effect", {{"op", "play"}}).back().t;
    LevelComplite* shown = nullptr;
    for (int frame = 0; frame < 90 && !shown; ++frame) {
        game.stepFrames(1);
        shown = dynamic_cast<LevelComplite*>(screen->getChildByTag(kLevelCompleteTag));
    }
    ASSERT_NE(shown, nullptr);
    EXPECT_NEAR(game.trace().find("effect", {{"op", "play"}, {"file", "victory.mp3"}}).front().t - praisedAt,
                1.0, 1e-6);
    EXPECT_EQ(shown->getLocalZOrder(), kPopupZOrder);
    EXPECT_EQ(shown->getPosition(), engine::Vec2(0.0f, 900.0f));
    float lowest = shown->getPositionY();
    for (int frame = 0; frame < 30; ++frame) {
        game.stepFrames(1);
        lowest = std::min(lowest, shown->getPositionY());
    }
    EXPECT_LT(lowest, 0.0f);
    EXPECT_EQ(shown->getPosition(), engine::Vec2::ZERO);
}

}  // namespace

}  // namespace game
