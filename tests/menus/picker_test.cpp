/*
 * Drives the letter and number pickers through a GameHarness: turning pages with the arrows,
 * choosing a tile and going back to the activity menu. A table supplies each picker with its
 * expected pages, tile pictures and menu, and the same tests run over every row. Opening a picker
 * first stores the row's activity code in the global whichGame, because the letter picker chooses
 * its pictures from it while being built. The tests then tap, let time pass, and read the outcome
 * from the picker, the trace and whichNumber.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_state.h"
#include "app/popup_tags.h"
#include "engine/core/director.h"
#include "menus/abc_selection.h"
#include "menus/number_selection.h"
#include "tests/support/game_harness.h"
#include "tracing/file_names.h"

namespace game {

namespace {

engine::Director& director() {
    return engine::Director::getInstance();
}

// Pages are numbered from 1 on the screen but from 0 in the vector, so page n is pages[n - 1], and
// pages.size() is also the expected last page.
struct PickerCase {
    const char* name;
    SceneFactory picker;
    int activityCode;  // whichGame when the picker is built
    const char* tilePattern;
    int items;
    float tileScale;                      // on a 1024 x 768 window
    std::vector<std::vector<int>> pages;  // first and last item of each page
    const char* menu;
};

// Eight tiles fit a page: 26 letters fill three pages and leave 25 and 26 on a fourth, 20 numbers
// leave 17 to 20 on a third. Both letter rows use one factory, so activityCode alone decides
// between capital and small pictures.
const PickerCase kPickers[] = {
    {"CapitalLetters",
     &AbcSelection::createScene,
     kCapitalTracing,
     "capital_%d.png",
     26,
     1.0f,
     {{1, 8}, {9, 16}, {17, 24}, {25, 26}},
     "AbcLevelScreen"},
    {"SmallLetters",
     &AbcSelection::createScene,
     kSmallTracing,
     "small_%d.png",
     26,
     1.0f,
     {{1, 8}, {9, 16}, {17, 24}, {25, 26}},
     "AbcLevelScreen"},
    {"Numbers",
     &NumberSelection::createScene,
     kNumberTracing,
     "machNumber_%d.png",
     20,
     0.8f,
     {{1, 8}, {9, 16}, {17, 20}},
     "NumberLevelScreen"},
};

class Picker : public ::testing::TestWithParam<PickerCase> {
  protected:
    GameHarness game;

    // whichGame has to be set before the factory runs, as the picker reads it during construction.
    PickerScreen* open() {
        whichGame = GetParam().activityCode;
        game.run(GetParam().picker());
        auto* picker = dynamic_cast<PickerScreen*>(game.screen());
        EXPECT_NE(picker, nullptr);
        return picker;
    }

    // The items whose tiles are shown, each tile at full size.
    std::vector<int> shownItems(const PickerScreen& picker) const {
        std::vector<int> shown;
        for (int item = 1; item <= GetParam().items; ++item) {
            const engine::Sprite* tile = picker.getTile(item);
            EXPECT_NE(tile, nullptr) << item;
            // Every item has a tile whatever the page, and those of other pages are shrunk to 0. A
            // tile still growing is neither 0 nor full size and fails the check below, so callers
            // let the animation end first.
            if (!tile || tile->getScale() == 0.0f) continue;
            EXPECT_FLOAT_EQ(tile->getScale(), GetParam().tileScale) << item;
            shown.push_back(item);
        }
        return shown;
    }

    // Both ends are included: {17, 20} gives 17, 18, 19, 20.
    static std::vector<int> range(const std::vector<int>& firstAndLast) {
        std::vector<int> items;
        for (int item = firstAndLast[0]; item <= firstAndLast[1]; ++item) items.push_back(item);
        return items;
    }

    // The 0.3 seconds let the new page's tiles reach full size; before that the arrows may not
    // answer and shownItems would find half-grown tiles.
    void turn(const engine::Sprite* arrow) {
        game.tapNode(*arrow);
        game.advance(0.3);
    }
};

TEST_P(Picker, NextWalksThePagesAndTheArrowsKeepThePageInRange) {
    const PickerCase& c = GetParam();
    PickerScreen* picker = open();
    // The name is wrapped in std::string because comparing two char pointers would compare
    // addresses, not text.
    EXPECT_EQ(
        game.trace().values("analytics", "name"),
        std::vector<std::string>{c.name == std::string("Numbers") ? "NumberSelection" : "AbcSelection"});
    EXPECT_EQ(picker->getTile(1)->getTextureFileName(), numberedFileName(c.tilePattern, 1));
    EXPECT_EQ(picker->getLastPage(), static_cast<int>(c.pages.size()));
    EXPECT_EQ(shownItems(*picker), range(c.pages[0]));
    EXPECT_FALSE(picker->getBackButton()->isVisible());
    EXPECT_TRUE(picker->getNextButton()->isVisible());

    for (std::size_t page = 2; page <= c.pages.size(); ++page) {
        turn(picker->getNextButton());
        EXPECT_EQ(picker->getPage(), static_cast<int>(page));
        EXPECT_EQ(shownItems(*picker), range(c.pages[page - 1]));
        EXPECT_TRUE(picker->getBackButton()->isVisible());
        // With four pages, Next shows on pages 2 and 3 and is hidden on page 4.
        EXPECT_EQ(picker->getNextButton()->isVisible(), page < c.pages.size()) << page;
    }
    turn(picker->getNextButton());  // hidden on the last page: nothing happens
    EXPECT_EQ(picker->getPage(), static_cast<int>(c.pages.size()));

    // One step back from the end must land on a middle page for both arrows to show, so a row
    // needs at least three pages. For numbers this is page 2, items 9 to 16.
    turn(picker->getBackButton());
    EXPECT_EQ(picker->getPage(), static_cast<int>(c.pages.size()) - 1);
    EXPECT_EQ(shownItems(*picker), range(c.pages[c.pages.size() - 2]));
    EXPECT_TRUE(picker->getBackButton()->isVisible());
    EXPECT_TRUE(picker->getNextButton()->isVisible());
}

TEST_P(Picker, ArrowsWaitWhilePageOneGrowsBackIn) {
    PickerScreen* picker = open();
    turn(picker->getNextButton());
    game.tapNode(*picker->getBackButton());
    ASSERT_EQ(picker->getPage(), 1);
    // Two waits split the 0.3 seconds of growth: a tap at 0.2 is ignored, and the same tap at 0.3
    // turns the page.
    game.advance(0.2);
    game.tapNode(*picker->getNextButton());  // tile 1 still growing
    EXPECT_EQ(picker->getPage(), 1);
    game.advance(0.1);
    game.tapNode(*picker->getNextButton());
    EXPECT_EQ(picker->getPage(), 2);
}

TEST_P(Picker, LevelButtonFadesToTheActivityMenuAndTheBackKeyCuts) {
    const PickerCase& c = GetParam();
    PickerScreen* picker = open();
    game.tapNode(*picker->getLevelButton());
    EXPECT_TRUE(director().isInTransition());
    game.advance(1.0);
    EXPECT_EQ(game.screenName(), c.menu);

    // The first half ended on the menu, so a new picker is opened to try the back key.
    open();
    // An empty node with the settings panel's tag takes the panel's place; the first back press
    // must remove it and the second must leave the picker.
    game.screen()->addChild(engine::Node::create(), kPopupZOrder, kSettingsPanelTag);
    game.pressBack();
    EXPECT_EQ(game.screen()->getChildByTag(kSettingsPanelTag), nullptr);
    game.pressBack();
    game.stepFrames(1);
    EXPECT_FALSE(director().isInTransition());
    EXPECT_EQ(game.screenName(), c.menu);
}

// The shown tile's centre is also where the shrunk tiles of the other pages sit: only the shown
// one is picked.
TEST_P(Picker, TileOpensItsTracingScreenOnItsItem) {
    const PickerCase& c = GetParam();
    PickerScreen* picker = open();
    turn(picker->getNextButton());
    // Page 2 starts at item 9 in each row, so this is item 12.
    const int item = c.pages[1][0] + 3;  // the fourth tile of page 2
    game.tapNode(*picker->getTile(item));
    EXPECT_EQ(whichNumber, item);
    // Two clicks, since the trace is not cleared: one from the arrow in turn(), one from the tile.
    EXPECT_EQ(game.trace().count("effect", {{"op", "play"}, {"file", "btn_click.mp3"}}), 2u);
    EXPECT_TRUE(director().isInTransition());
    game.advance(1.0);
    const std::string opens = c.activityCode == kCapitalTracing ? "AbcdCapital"
                              : c.activityCode == kSmallTracing ? "AbcdSmall"
                                                                : "numberTraceing";
    EXPECT_EQ(game.screenName(), opens);
    // Checked again after the fade, as building the tracing screen must not change the chosen
    // item.
    EXPECT_EQ(whichNumber, item);
}

INSTANTIATE_TEST_SUITE_P(Pickers, Picker, ::testing::ValuesIn(kPickers),
                         [](const auto& test) { return std::string(test.param.name); });

// Any activity but capital tracing gives small letters.
TEST(LetterPicker, ShowsSmallLettersAfterTheMatchingGame) {
    GameHarness game;
    whichGame = kMatchingLetters;
    game.runScreen<AbcSelection>();
    EXPECT_NE(game.spriteWithTexture("small_1.png"), nullptr);
    EXPECT_EQ(game.spriteWithTexture("capital_1.png"), nullptr);
}

}  // namespace

}  // namespace game
