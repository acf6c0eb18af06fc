// The grown-ups' page shows what the store holds: the tiles, the totals, the boards and the chart
// over a table of stored states; a tile opens its glyph's tracing; clearing asks first.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/popup_tags.h"
#include "engine/text/label.h"
#include "engine/ui/menu.h"
#include "tests/grownups/grown_ups_fixture.h"
#include "toolkit/popup_alert.h"
#include "tracing/tracing_screen.h"

namespace game {
namespace {

using game::BoardKind;
using game::ProgressPage;
using tracing::GlyphSet;

// Seconds in a day. The fixture runs in UTC with the clock at 10:00, so taking off whole days
// lands at 10:00 on an earlier date, well away from midnight.
constexpr std::int64_t kDay = 86400;

// One row of the table: a way to fill the store and what the page must then show. The rows are
// brace-initialised by position, so a field added or moved here has to be added or moved in every
// row.
struct StoredState {
    const char* name;
    // Gets the fixture's own clock by reference, so setting `now` before a record chooses the day
    // it falls on. A row that moves the clock puts it back to kChristmas at the end, because the
    // last bar must be that day.
    std::function<void(game::ProgressStore&, std::int64_t& now)> make;
    // Compared as a whole list, so the number of lines and their order on the page count as well
    // as the words.
    std::vector<std::string> totals;
    std::vector<std::string> boards;
    // Glyphs on each of the 14 days, the oldest first.
    std::vector<std::int64_t> days;
    // A tile and its count text.
    GlyphSet set;
    int glyph;
    // Empty for a glyph that was never completed; otherwise the completions followed by a
    // multiplication sign.
    std::string count;
};

// Completes each glyph once at the current clock, 26 + 26 + 20 = 72 in all, so a single day gets
// all 72. Glyph numbers start at 1, not 0.
void traceAll(game::ProgressStore& progress) {
    for (const GlyphSet set : game::kGlyphSets)
        for (int glyph = 1; glyph <= tracing::glyphCount(set); ++glyph) progress.recordGlyph(set, glyph, 0);
}

const std::vector<StoredState> kStates{
    {"Empty",
     [](game::ProgressStore&, std::int64_t&) {},
     {"Capital letters: 0 of 26", "Small letters: 0 of 26", "Numbers: 0 of 20"},
     {"Matching letters: 0", "Matching numbers: 0", "Train letters: 0", "Train numbers: 0"},
     std::vector<std::int64_t>(14, 0),
     GlyphSet::capital,
     1,
     ""},
    {"Some",
     [](game::ProgressStore& progress, std::int64_t& now) {
         now = kChristmas - 13 * kDay;  // the oldest day the chart shows
         progress.recordGlyph(GlyphSet::small, 17, 2);
         now = kChristmas - 20 * kDay;  // too old for the chart, still counted on its tile
         // The second completion of the same glyph: its tile reads 2, the small letters total
         // stays at 1 of 26 because it counts different glyphs, and the chart's first bar holds
         // only the one from 13 days ago.
         progress.recordGlyph(GlyphSet::small, 17, 0);
         now = kChristmas - kDay;
         // Three completions of one glyph make a bar of 3 but add only 1 to the numbers total.
         for (int i = 0; i < 3; ++i) progress.recordGlyph(GlyphSet::number, 20, 0);
         // Shares its day with the three glyphs above, yet that bar stays at 3: boards do not
         // enter the chart.
         progress.recordBoard(BoardKind::sequenceLetters);
         now = kChristmas;
         progress.recordGlyph(GlyphSet::capital, 1, 0);
         progress.recordBoard(BoardKind::matchingNumbers);
         progress.recordBoard(BoardKind::matchingNumbers);
     },
     {"Capital letters: 1 of 26", "Small letters: 1 of 26", "Numbers: 1 of 20"},
     {"Matching letters: 0", "Matching numbers: 2", "Train letters: 1", "Train numbers: 0"},
     {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 1},
     GlyphSet::small,
     17,
     "2\u00D7"},
    {"AllSeventyTwo",
     [](game::ProgressStore& progress, std::int64_t&) { traceAll(progress); },
     {"Capital letters: 26 of 26", "Small letters: 26 of 26", "Numbers: 20 of 20"},
     {"Matching letters: 0", "Matching numbers: 0", "Train letters: 0", "Train numbers: 0"},
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 72},
     GlyphSet::number,
     20,
     "1\u00D7"},
    {"ADayWithMany",
     [](game::ProgressStore& progress, std::int64_t& now) {
         // Five days back is index 13 - 5 = 8 of the 14 days, where the expected list has its 120.
         now = kChristmas - 5 * kDay;
         for (int i = 0; i < 120; ++i) progress.recordGlyph(GlyphSet::capital, 13, 1);
         now = kChristmas - 4 * kDay;
         // One completion beside a day of 120 would give a bar too low to see, so this row
         // exercises the least height checked in the test below.
         progress.recordGlyph(GlyphSet::capital, 13, 0);
         now = kChristmas;
     },
     {"Capital letters: 1 of 26", "Small letters: 0 of 26", "Numbers: 0 of 20"},
     {"Matching letters: 0", "Matching numbers: 0", "Train letters: 0", "Train numbers: 0"},
     {0, 0, 0, 0, 0, 0, 0, 0, 120, 1, 0, 0, 0, 0},
     GlyphSet::capital,
     13,
     "121\u00D7"},
};

std::vector<std::string> textsOf(const std::vector<engine::Label*>& labels) {
    std::vector<std::string> texts;
    texts.reserve(labels.size());
    // A null label turns into a text that matches no expected line, so the comparison fails and
    // shows which one is absent instead of crashing.
    for (const engine::Label* label : labels) texts.push_back(label ? label->getString() : "(missing)");
    return texts;
}

// GrownUpsTest is already a gtest fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class StoredStateTest : public GrownUpsTest, public ::testing::WithParamInterface<StoredState> {};

TEST_P(StoredStateTest, ThePageShowsWhatTheStoreHolds) {
    GetParam().make(progress(), now);
    game.reopenStore();  // as at the next launch: read back from the file
    ProgressPage* page = openPage();
    ASSERT_NE(page, nullptr);

    EXPECT_EQ(textsOf(page->getTotals()), GetParam().totals);
    EXPECT_EQ(textsOf(page->getBoardLines()), GetParam().boards);

    ASSERT_EQ(page->getTiles().size(), 72u);
    const game::Progress& stored = progress().state();
    for (const ProgressPage::Tile& tile : page->getTiles()) {
        const std::int64_t completions = stored.glyph(tile.set, tile.glyph).completions;
        ASSERT_NE(tile.box, nullptr);
        // The box reports a colour without alpha, so only red, green and blue are compared.
        const engine::Color4B colour = game::tileColour(completions);
        EXPECT_EQ(tile.box->getColor(), (engine::Color3B{colour.r, colour.g, colour.b}))
            << game::glyphItem(tile.set, tile.glyph);
        EXPECT_EQ(tile.count->getString(), game::tileCount(completions));
        // The check above relies on tileCount itself; for the row's chosen tile the text is also
        // held against a literal.
        if (tile.set == GetParam().set && tile.glyph == GetParam().glyph) {
            EXPECT_EQ(tile.count->getString(), GetParam().count);
        }
    }

    // The bars: none on a day without a completion, the busiest day the tallest, the others in
    // proportion to it.
    std::vector<std::int64_t> days;
    // Measured from the bars themselves, so the test does not depend on the chart's height in the
    // layout.
    float tallest = 0;
    for (const ProgressPage::Bar& bar : page->getBars()) {
        days.push_back(bar.day.glyphs);
        EXPECT_EQ(bar.box != nullptr, bar.day.glyphs > 0);
        if (bar.box) tallest = std::max(tallest, bar.box->getContentSize().height);
    }
    EXPECT_EQ(days, GetParam().days);
    EXPECT_EQ(page->getBars().back().day.day, game::localDayOf(kChristmas));
    // Zero for the empty state, but then no bar has a box and the loop below skips them all before
    // dividing.
    const std::int64_t most = *std::ranges::max_element(days);
    for (const ProgressPage::Bar& bar : page->getBars()) {
        if (!bar.box) continue;
        // A bar is never lower than 2/170 of the tallest. With 120 and 1, the proportion 1/120
        // (0.0083) is under 2/170 (0.0118), so the least height applies; with 3 and 1, the smaller
        // bar is a third of the tallest.
        const float expected = std::max(
            tallest * static_cast<float>(bar.day.glyphs) / static_cast<float>(most), tallest * 2.0f / 170.0f);
        EXPECT_NEAR(bar.box->getContentSize().height, expected, 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(Page, StoredStateTest, ::testing::ValuesIn(kStates),
                         [](const auto& test) { return std::string(test.param.name); });

class PageTest : public GrownUpsTest {};

// A tile sends the child to its glyph: the small q opens the small letter tracing of q.
TEST_F(PageTest, ATileOpensItsGlyphsTracing) {
    struct Case {
        GlyphSet set;
        int glyph;
        const char* screen;
    };
    for (const Case& wanted :
         {Case{GlyphSet::small, 17, "AbcdSmall"}, Case{GlyphSet::number, 14, "numberTraceing"},
          Case{GlyphSet::capital, 26, "AbcdCapital"}}) {
        // Each case needs a new page, since the tap before it left for a tracing screen.
        ProgressPage* page = openPage();
        ASSERT_NE(page, nullptr);
        const auto tile = std::ranges::find_if(page->getTiles(), [&wanted](const ProgressPage::Tile& t) {
            return t.set == wanted.set && t.glyph == wanted.glyph;
        });
        ASSERT_NE(tile, page->getTiles().end());
        game.tapNode(*tile->box);
        game.advance(1.1);
        EXPECT_EQ(game.screenName(), wanted.screen);
        // The screen's name tells only the set; the glyph it opened on has to be asked for
        // separately.
        const auto* tracing = dynamic_cast<const TracingScreen*>(game.screen());
        ASSERT_NE(tracing, nullptr);
        EXPECT_EQ(tracing->getGlyph(), wanted.glyph);
    }
}

// The clear button asks "Are you sure?" first; Cancel keeps everything, OK clears the page and
// the file, and leaves the settings alone.
TEST_F(PageTest, ClearingAsksFirst) {
    progress().recordGlyph(GlyphSet::capital, 5, 0);
    progress().recordBoard(BoardKind::sequenceNumbers);
    ProgressPage* page = openPage();
    ASSERT_NE(page, nullptr);

    game.tapNode(*page->getClearButton());
    auto* prompt = dynamic_cast<PopupAlert*>(page->getChildByTag(kClearProgressPromptTag));
    ASSERT_NE(prompt, nullptr);
    EXPECT_NE(prompt->getMessage().find("Are you sure?"), std::string::npos);
    // Under the question the page does nothing, not even a tile.
    game.tapNode(*page->getTiles().front().box);
    // As long as the wait that lets a tile's tracing screen open in the test above, so a tap that
    // got through would show.
    game.advance(1.1);
    EXPECT_EQ(game.screenName(), "ProgressPage");
    game.tapNode(*prompt->GetMenu()->getChildByTag(PopupAlert::kCancelItemTag));
    game.stepFrames(2);
    EXPECT_EQ(page->getChildByTag(kClearProgressPromptTag), nullptr);
    EXPECT_EQ(progress().state().glyph(GlyphSet::capital, 5).completions, 1);

    // The back key answers the question as Cancel, and stays on the page.
    game.tapNode(*page->getClearButton());
    ASSERT_NE(page->getChildByTag(kClearProgressPromptTag), nullptr);
    game.pressBack();
    game.stepFrames(2);
    EXPECT_EQ(page->getChildByTag(kClearProgressPromptTag), nullptr);
    EXPECT_EQ(game.screenName(), "ProgressPage");
    EXPECT_EQ(progress().state().glyph(GlyphSet::capital, 5).completions, 1);

    game.tapNode(*page->getClearButton());
    // Looked up again because each press of the button puts up a new prompt, and the earlier one
    // has left the page.
    prompt = dynamic_cast<PopupAlert*>(page->getChildByTag(kClearProgressPromptTag));
    ASSERT_NE(prompt, nullptr);
    game.tapNode(*prompt->GetMenu()->getChildByTag(PopupAlert::kOkItemTag));
    game.stepFrames(2);
    EXPECT_TRUE(progress().state().isEmpty());
    // Taken from the running game, not from `page`, so the check does not rely on the old page
    // outliving the clearing.
    auto* cleared = dynamic_cast<ProgressPage*>(game.screen());
    ASSERT_NE(cleared, nullptr);
    EXPECT_EQ(cleared->getTotals().front()->getString(), "Capital letters: 0 of 26");
    // Reading the store back shows that the file was emptied too, not just the state in memory.
    game.reopenStore();
    EXPECT_TRUE(progress().state().isEmpty());
    EXPECT_FALSE(readKey(kFirstRunKey));
}

TEST_F(PageTest, TheBackButtonAndTheBackKeyLeadToTheMainMenu) {
    ProgressPage* page = openPage();
    ASSERT_NE(page, nullptr);
    game.tapNode(*page->getBackButton());
    game.stepFrames(2);
    EXPECT_EQ(game.screenName(), "MainScreen");
    ASSERT_NE(openPage(), nullptr);
    game.pressBack();
    game.stepFrames(2);
    EXPECT_EQ(game.screenName(), "MainScreen");
}

}  // namespace
}  // namespace game
