#include <gtest/gtest.h>

#include "engine/core/director.h"
#include "tests/tracing/tracing_play.h"
#include "tracing/data/stroke_tables.h"

namespace game {

namespace {

class EveryGlyph : public ::testing::TestWithParam<Glyph> {
  protected:
    GameHarness game;
    TracingPlay play{game};
};

TEST_P(EveryGlyph, IsCompletedByFollowingItsDotsInOrder) {
    const Glyph glyph = GetParam();
    ASSERT_NE(play.open(glyph), nullptr);
    const int dots = tracing::dotCount(glyph.set, glyph.index);

    // Touches are delivered while the frame loop stands still, and nothing is drawn: the 72
    // games take seconds instead of many minutes of software rendering. Timers wait meanwhile.
    engine::Director::getInstance().stopAnimation();
    play.follow();
    engine::Director::getInstance().startAnimation();

    EXPECT_EQ(play.screen()->getNextDot(), dots + 1);
    EXPECT_TRUE(play.screen()->isComplete());
    for (int n = 1; n <= dots; ++n) EXPECT_EQ(play.dot(n)->getLocalZOrder(), 1) << "dot " << n << " is taken";
    EXPECT_EQ(play.praises(), 1u);
    EXPECT_TRUE(play.screen()->isScheduled("GameDone"));
}

INSTANTIATE_TEST_SUITE_P(Glyphs, EveryGlyph, ::testing::ValuesIn(allGlyphs()),
                         [](const auto& test) { return glyphName(test.param); });

}  // namespace

}  // namespace game
