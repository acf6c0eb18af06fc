#include "desktop/monkey/invariants.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/game_state.h"
#include "app/popup_tags.h"
#include "app/splash_screen.h"
#include "engine/actions/interval_actions.h"
#include "engine/core/director.h"
#include "games/matching_view.h"
#include "menus/main_screen.h"
#include "tests/support/game_harness.h"
#include "tracing/abcd_capital.h"
#include "tracing/number_traceing.h"

namespace {

engine::Director& director() {
    return engine::Director::getInstance();
}

std::string brokenRule() {
    return desktop::findBrokenInvariant(director()).value_or("");
}

TEST(Invariants, HoldOnEveryKindOfScreenAndThroughAFade) {
    GameHarness game;
    game.runScreen<SplashScreen>();
    EXPECT_EQ(brokenRule(), "");
    game.runScreen<AbcdCapital>();
    EXPECT_EQ(brokenRule(), "");
    whichGame = kMatchingNumbers;
    director().replaceSceneWithFade(MatchingView::createScene(), 1.0f);
    for (int frame = 0; frame < 70; ++frame) {
        game.stepFrames(1);
        ASSERT_EQ(brokenRule(), "") << "frame " << frame;
    }
    EXPECT_EQ(game.screenName(), "MatchingView");
}

// Each case breaks one rule on a healthy game screen and names the words the report must hold.
struct BrokenCase {
    const char* name;
    std::function<void(GameHarness&, engine::Node& screen)> breakIt;
    const char* expected;
};

class BrokenInvariant : public testing::TestWithParam<BrokenCase> {};

// A node the case keeps outside the tree, until the case ends.
std::unique_ptr<engine::Node> strayNode;

TEST_P(BrokenInvariant, IsFoundAndNamed) {
    GameHarness game;
    engine::Node* screen = game.runScreen<AbcdCapital>();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(brokenRule(), "");
    GetParam().breakIt(game, *screen);
    EXPECT_NE(brokenRule().find(GetParam().expected), std::string::npos) << brokenRule();
    strayNode.reset();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenInvariant,
    testing::Values(
        BrokenCase{"SecondChildOfTheScene",
                   [](GameHarness& game, engine::Node&) { game.scene()->addChild(engine::Node::create()); },
                   "the running scene holds 2 children"},
        BrokenCase{"NoScreenInTheScene",
                   [](GameHarness& game, engine::Node&) {
                       game.run(engine::Scene::create());
                       game.scene()->addChild(engine::Node::create());
                   },
                   "which is no screen"},
        BrokenCase{"TwoSettingsPanels",
                   [](GameHarness&, engine::Node& screen) {
                       screen.addChild(engine::Node::create(), 0, kSettingsPanelTag);
                       screen.addChild(engine::Node::create(), 0, kSettingsPanelTag);
                   },
                   "AbcdCapital shows 2 popups at once (tags 5000 and 5000)"},
        BrokenCase{"SettingsPanelUnderTheLevelCompleteScreen",
                   [](GameHarness&, engine::Node& screen) {
                       screen.addChild(engine::Node::create(), 0, kSettingsPanelTag);
                       screen.addChild(engine::Node::create(), 0, kLevelCompleteTag);
                   },
                   "AbcdCapital shows 2 popups at once (tags 5000 and 6000)"},
        BrokenCase{"TwoExitPrompts",
                   [](GameHarness&, engine::Node& screen) {
                       screen.addChild(engine::Node::create(), 0, kExitPromptTag);
                       screen.addChild(engine::Node::create(), 0, kExitPromptTag);
                   },
                   "AbcdCapital shows 2 exit prompts"},
        BrokenCase{"NoActivityCode", [](GameHarness&, engine::Node&) { whichGame = 0; }, "whichGame is 0"},
        BrokenCase{"AnotherGamesCode", [](GameHarness&, engine::Node&) { whichGame = kMatchingLetters; },
                   "AbcdCapital runs with whichGame 6"},
        BrokenCase{"NumberBeyondTheLetters", [](GameHarness&, engine::Node&) { whichNumber = 27; },
                   "whichNumber is 27"},
        BrokenCase{"NumberBeyondTheNumbers",
                   [](GameHarness& game, engine::Node&) {
                       game.runScreen<numberTraceing>();
                       whichNumber = 21;
                   },
                   "numberTraceing runs with whichNumber 21"},
        BrokenCase{"ActionOnANodeTakenOutOfTheTree",
                   [](GameHarness&, engine::Node& screen) {
                       engine::Node* node = screen.addChild(engine::Node::create());
                       node->setName("stray");
                       node->runAction(engine::MoveBy::create(5.0f, {1, 1}));
                       strayNode = screen.detachChild(node);
                   },
                   "an action or timer is left on Node \"stray\", which is outside every scene"},
        BrokenCase{"TimerOnANodeTakenOutOfTheTree",
                   [](GameHarness&, engine::Node&) {
                       strayNode = engine::Node::create();
                       strayNode->scheduleOnce([](float) {}, 1.0f, "later");
                   },
                   "an action or timer is left on Node"}),
    [](const testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

}  // namespace
