/*
 * Builds the ordered list of visits that make up a full play of the game, each a name with a
 * function that makes the scene. No scene is created while the list is built: a visit writes its
 * shared state and creates its screen when the caller runs it. Both public functions use the same
 * list and differ in whether a picker comes back between glyphs. Run the visits in order, since
 * one that sets no state keeps what earlier visits left.
 */
#include "tests/support/every_screen.h"

#include "app/game_state.h"
#include "app/splash_screen.h"
#include "games/matching_view.h"
#include "games/sequence_game.h"
#include "grownups/grown_up_gate.h"
#include "grownups/progress_page.h"
#include "menus/abc_level_screen.h"
#include "menus/abc_selection.h"
#include "menus/level_complite.h"
#include "menus/main_level_screen.h"
#include "menus/main_screen.h"
#include "menus/number_level_screen.h"
#include "menus/number_selection.h"
#include "tracing/abcd_capital.h"
#include "tracing/abcd_small.h"
#include "tracing/number_traceing.h"

namespace game {

namespace {

constexpr int kLetters = 26;
constexpr int kNumbers = 20;

// Zero means that the shared value stays as it is, which leaves every glyph usable because they
// count from 1. Both numbers are captured by value, so the function can run long after this call
// has returned.
template <class Screen>
ScreenVisit visit(std::string name, int game = 0, int number = 0) {
    return {std::move(name), [game, number] {
                if (game != 0) whichGame = game;
                if (number != 0) whichNumber = number;
                return Screen::createScene();
            }};
}

// The glyphs of one tracing screen, each after its picker when there is one.
template <class Tracing, class Picker>
void traceEach(std::vector<ScreenVisit>& visits, const char* name, int game, int glyphs, bool throughPicker) {
    for (int glyph = 1; glyph <= glyphs; ++glyph) {
        // The first glyph gets no picker here because play() has just pushed one. With pickers, 26
        // letters give 25 pickers and 26 tracing screens, 51 visits.
        if (throughPicker && glyph > 1) visits.push_back(visit<Picker>("picker", game));
        visits.push_back(visit<Tracing>(std::string(name) + " " + std::to_string(glyph), game, glyph));
    }
}

std::vector<ScreenVisit> play(bool throughPickers) {
    std::vector<ScreenVisit> visits = {visit<SplashScreen>("SplashScreen"), visit<MainScreen>("MainScreen"),
                                       visit<MainLevelScreen>("MainLevelScreen"),
                                       visit<AbcLevelScreen>("AbcLevelScreen"),
                                       visit<AbcSelection>("AbcSelection capital", kCapitalTracing)};
    traceEach<AbcdCapital, AbcSelection>(visits, "AbcdCapital", kCapitalTracing, kLetters, throughPickers);
    // Sets no shared state of its own: it relies on the visit just before it, which left the
    // capital activity and glyph 26 in place.
    visits.push_back({"LevelComplite on AbcdCapital 26", [] {
                          std::unique_ptr<engine::Scene> scene = AbcdCapital::createScene();
                          // A null or empty scene is returned without the popup. Otherwise the
                          // popup goes on the scene's first child, the node that
                          // GameHarness::screen() treats as the screen.
                          if (scene && scene->getChildrenCount() > 0)
                              LevelComplite::showOn(*scene->getChildren().front());
                          return scene;
                      }});
    visits.push_back(visit<AbcSelection>("AbcSelection small", kSmallTracing));
    traceEach<AbcdSmall, AbcSelection>(visits, "AbcdSmall", kSmallTracing, kLetters, throughPickers);
    visits.push_back(visit<NumberLevelScreen>("NumberLevelScreen"));
    visits.push_back(visit<NumberSelection>("NumberSelection", kNumberTracing));
    traceEach<numberTraceing, NumberSelection>(visits, "numberTraceing", kNumberTracing, kNumbers,
                                               throughPickers);
    visits.push_back(visit<MatchingView>("MatchingView letters", kMatchingLetters));
    visits.push_back(visit<MatchingView>("MatchingView numbers", kMatchingNumbers));
    visits.push_back(visit<SequenceGame>("SequenceGame letters", kSequenceLetters));
    visits.push_back(visit<SequenceGame>("SequenceGame numbers", kSequenceNumbers));
    visits.push_back(visit<game::GrownUpGate>("GrownUpGate"));
    visits.push_back(visit<game::ProgressPage>("ProgressPage"));
    visits.push_back(visit<MainScreen>("MainScreen again"));
    return visits;
}

}  // namespace

// Gives 88 visits: 72 glyphs and 16 others.
std::vector<ScreenVisit> everyScreen() {
    return play(false);
}

// Adds 25 + 25 + 19 pickers to the 88 visits, 157 in all. The added ones share the name "picker",
// so names are not unique here.
std::vector<ScreenVisit> everyScreenThroughThePickers() {
    return play(true);
}

}  // namespace game
