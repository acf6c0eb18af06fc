// The one file that names every screen: the activity table and the screens the others lead to.
// A new activity is its own screen files, one ActivityCode and one row here.

#include "app/screen_table.h"

#include <array>
#include <string>
#include <vector>

#include "engine/core/director.h"
#include "games/matching_view.h"
#include "games/sequence_game.h"
#include "grownups/grown_up_gate.h"
#include "menus/abc_level_screen.h"
#include "menus/abc_selection.h"
#include "menus/level_complite.h"
#include "menus/main_level_screen.h"
#include "menus/main_screen.h"
#include "menus/number_level_screen.h"
#include "menus/number_selection.h"
#include "menus/setting_screen.h"
#include "tracing/abcd_capital.h"
#include "tracing/abcd_small.h"
#include "tracing/number_traceing.h"

namespace game {

namespace {

using tracing::GlyphSet;

// The ABC menu's lower row sits at 238, the 123 menu's half a unit lower.
constexpr std::array<Activity, kActivityCount> kActivities{{
    {kCapitalTracing,
     ActivityKind::tracing,
     GlyphSet::capital,
     &AbcdCapital::createScene,
     ActivityMenu::letters,
     &AbcSelection::createScene,
     {"ABC_Tracing2.png", 281, 529.5, MenuEntry::fade, 1},
     3.0,
     std::nullopt},
    {kSmallTracing,
     ActivityKind::tracing,
     GlyphSet::small,
     &AbcdSmall::createScene,
     ActivityMenu::letters,
     &AbcSelection::createScene,
     {"abc_tracing3.png", 743, 529.5, MenuEntry::fade, 2},
     3.0,
     std::nullopt},
    {kNumberTracing,
     ActivityKind::tracing,
     GlyphSet::number,
     &numberTraceing::createScene,
     ActivityMenu::numbers,
     &NumberSelection::createScene,
     {"123_Tracing.png", 519, 529.5, MenuEntry::cut, 1},
     3.0,
     std::nullopt},
    {kSequenceNumbers,
     ActivityKind::board,
     GlyphSet::number,
     &SequenceGame::createScene,
     ActivityMenu::numbers,
     nullptr,
     {"123_sequence.png", 743, 237.5, MenuEntry::fade, 3},
     1.0,
     BoardKind::sequenceNumbers},
    {kSequenceLetters,
     ActivityKind::board,
     GlyphSet::capital,
     &SequenceGame::createScene,
     ActivityMenu::letters,
     nullptr,
     {"abc_sequence.png", 743, 238, MenuEntry::fade, 4},
     1.0,
     BoardKind::sequenceLetters},
    {kMatchingLetters,
     ActivityKind::board,
     GlyphSet::capital,
     &MatchingView::createScene,
     ActivityMenu::letters,
     nullptr,
     {"abc_matching1.png", 281, 238, MenuEntry::fade, 3},
     1.0,
     BoardKind::matchingLetters},
    {kMatchingNumbers,
     ActivityKind::board,
     GlyphSet::number,
     &MatchingView::createScene,
     ActivityMenu::numbers,
     nullptr,
     {"123_matching.png", 281, 237.5, MenuEntry::fade, 2},
     1.0,
     BoardKind::matchingNumbers},
}};

// Row i holds code i + 1, each glyph set has one tracing row, and no two tiles of a menu share a
// place in its order. (That every row has its screen and exactly the tracing rows a picker is a
// test's: comparing a function's address is no constant expression in every build.)
constexpr bool rowsAreWhole(const std::array<Activity, kActivityCount>& rows) {
    int tracingSets = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Activity& row = rows[i];
        if (row.code != static_cast<int>(i) + 1) return false;
        if (row.kind == ActivityKind::tracing) tracingSets |= 1 << static_cast<int>(row.glyphs);
        for (std::size_t j = 0; j < i; ++j) {
            if (rows[j].menu == row.menu && rows[j].tile.order == row.tile.order) return false;
            if (rows[j].kind == ActivityKind::tracing && row.kind == ActivityKind::tracing &&
                rows[j].glyphs == row.glyphs)
                return false;
        }
    }
    return tracingSets == 0b111;
}
static_assert(rowsAreWhole(kActivities), "the activity table has a missing, misplaced or doubled row");

engine::Node* openSettingsPanel(engine::Node& screen) {
    return SettingScreen::openOn(screen);
}

engine::Node* showLevelComplete(engine::Node& gameScreen) {
    return LevelComplite::showOn(gameScreen);
}

// The menus a cut leads to, with the pictures each shows: the splash cuts to the main menu, and a
// game's back key to its activity menu.
struct MenuPictures {
    SceneFactory screen;
    std::vector<std::string> (*pictures)();
};
constexpr std::array kMenuPictures{
    MenuPictures{&MainScreen::createScene, &MainScreen::picturesToShow},
    MenuPictures{&AbcLevelScreen::createScene, &AbcLevelScreen::picturesToShow},
    MenuPictures{&NumberLevelScreen::createScene, &NumberLevelScreen::picturesToShow},
};

void loadAhead(SceneFactory target, int glyph) {
    for (const MenuPictures& menu : kMenuPictures) {
        if (menu.screen == target)
            engine::Director::getInstance().getTextureCache().loadAhead(menu.pictures());
    }
    for (const TracingSet* set : {&kCapitalTracingSet, &kSmallTracingSet, &kNumberTracingSet}) {
        if (tracingActivityOf(set->glyphs).screen == target)
            engine::Director::getInstance().getTextureCache().loadAhead(
                TracingScreen::picturesOf(*set, glyph));
    }
}

void loadLevelCompleteAhead() {
    engine::Director::getInstance().getTextureCache().loadAhead(LevelComplite::picturesToShow());
}

}  // namespace

const ScreenTable& screenTable() {
    static constexpr ScreenTable kTable{
        .activities = kActivities,
        .mainMenu = &MainScreen::createScene,
        .categoryMenu = &MainLevelScreen::createScene,
        .letterMenu = &AbcLevelScreen::createScene,
        .numberMenu = &NumberLevelScreen::createScene,
        .grownUpGate = &GrownUpGate::createScene,
        .openSettingsPanel = &openSettingsPanel,
        .showLevelComplete = &showLevelComplete,
        .loadAhead = &loadAhead,
        .loadLevelCompleteAhead = &loadLevelCompleteAhead,
    };
    return kTable;
}

}  // namespace game
