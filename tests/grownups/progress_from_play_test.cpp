// What play writes into the child's progress: a glyph traced to its end, with the fingers that
// lifted without a dot, and a solved board; and that no analytics event carries any of it.

#include <gtest/gtest.h>

#include <algorithm>

#include "app/game_state.h"
#include "games/matching_view.h"
#include "tests/grownups/grown_ups_fixture.h"
#include "tracing/abcd_capital.h"
#include "tracing/data/stroke_tables.h"
#include "tracing/number_traceing.h"
#include "tracing/tracing_screen.h"

namespace game {
namespace {

using tracing::GlyphSet;

class ProgressFromPlayTest : public GrownUpsTest {
  protected:
    ProgressFromPlayTest() : GrownUpsTest(384, 288) {}
};

TEST_F(ProgressFromPlayTest, ATracedGlyphCountsWithTheLiftsThatTookNoDot) {
    whichNumber = 1;
    ASSERT_NE(game.runScreen<AbcdCapital>(), nullptr);
    // Two fingers down and up on the sky, far from every dot and button: two unsteady lifts.
    game.tap(192, 270);
    game.tap(20, 150);
    const int dots = tracing::dotCount(GlyphSet::capital, 1);
    game.tapDots(GlyphSet::capital, 1, dots - 1);
    EXPECT_TRUE(progress().state().isEmpty()) << "nothing counts until the last dot";
    game.tapDot(GlyphSet::capital, 1, dots);
    const game::GlyphProgress& a = progress().state().glyph(GlyphSet::capital, 1);
    EXPECT_EQ(a.completions, 1);
    EXPECT_EQ(a.unsteadyLifts, 2);
    EXPECT_EQ(a.firstTime, kChristmas);
    EXPECT_EQ(progress().state().glyphsOn(game::localDayOf(kChristmas)), 1);

    // Written at once: a new launch reads it back.
    game.reopenStore();
    EXPECT_EQ(progress().state().glyph(GlyphSet::capital, 1).completions, 1);
    EXPECT_EQ(progress().state().glyph(GlyphSet::capital, 1).unsteadyLifts, 2);
}

// Tapping each dot in turn: a tap on a dot that an earlier tap took already takes none, and
// counts as a lift without a dot.
TEST_F(ProgressFromPlayTest, ANumberCountsInItsOwnSetOnce) {
    whichNumber = 20;
    ASSERT_NE(game.runScreen<numberTraceing>(), nullptr);
    game.tapDots(GlyphSet::number, 20, tracing::dotCount(GlyphSet::number, 20));
    game.advance(3.0);
    const auto* screen = dynamic_cast<const TracingScreen*>(game.screen());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(progress().state().glyph(GlyphSet::number, 20).completions, 1);
    EXPECT_EQ(progress().state().glyph(GlyphSet::number, 20).unsteadyLifts, screen->getUnsteadyLifts());
    EXPECT_EQ(progress().state().glyphsTraced(GlyphSet::number), 1);
    EXPECT_EQ(progress().state().glyphsTraced(GlyphSet::capital), 0);
}

TEST_F(ProgressFromPlayTest, ASolvedBoardCountsForItsGame) {
    whichGame = kMatchingLetters;
    MatchingView* board = game.runScreen<MatchingView>();
    ASSERT_NE(board, nullptr);
    const auto& rights = board->getRightValues();
    for (int row = 0; row < MatchingView::kRows; ++row) {
        const auto* const partner =
            std::ranges::find(rights, board->getLeftValues()[static_cast<std::size_t>(row)]);
        const engine::Node& left = *board->getLeftItems()[static_cast<std::size_t>(row)];
        const engine::Node& right =
            *board->getRightItems()[static_cast<std::size_t>(partner - rights.begin())];
        const engine::Vec2 from = game.windowPixelOf(left);
        const engine::Vec2 to = game.windowPixelOf(right);
        game.drag(from.x, from.y, to.x, to.y, 0.2);
    }
    EXPECT_EQ(progress().state().boardsSolved(game::BoardKind::matchingLetters), 1);
    EXPECT_EQ(progress().state().boardsSolved(game::BoardKind::matchingNumbers), 0);
    EXPECT_EQ(progress().state().glyphsOn(game::localDayOf(kChristmas)), 0) << "the chart counts glyphs only";
}

// The privacy notice's words stay true: analytics hears which screens open, bare names only, and
// nothing of the progress; the gate and the page report nothing at all.
TEST_F(ProgressFromPlayTest, NoAnalyticsEventCarriesProgress) {
    whichNumber = 9;
    ASSERT_NE(game.runScreen<AbcdCapital>(), nullptr);
    game.tapDots(GlyphSet::capital, 9, tracing::dotCount(GlyphSet::capital, 9));
    ASSERT_NE(game.runScreen<game::GrownUpGate>(), nullptr);
    ASSERT_NE(game.runScreen<game::ProgressPage>(), nullptr);
    game.stepFrames(2);
    for (const TraceLine& line : game.trace().find("analytics")) {
        EXPECT_EQ(line.field("name"), "AbcdCapital") << line.json;
        EXPECT_EQ(line.fields.size() + line.lists.size(), 1u) << line.json;
    }
}

}  // namespace
}  // namespace game
