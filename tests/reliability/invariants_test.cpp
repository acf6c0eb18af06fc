#include "desktop/monkey/invariants.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/game_state.h"
#include "app/persistent_keys.h"
#include "app/popup_tags.h"
#include "app/splash_screen.h"
#include "engine/actions/interval_actions.h"
#include "engine/core/director.h"
#include "games/matching_view.h"
#include "games/sequence_game.h"
#include "menus/main_level_screen.h"
#include "menus/main_screen.h"
#include "tests/support/game_harness.h"
#include "toolkit/layout.h"
#include "tracing/abcd_capital.h"
#include "tracing/number_traceing.h"

namespace game {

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

// The train once it has stopped, and a matching board.
SequenceGame& openTrain(GameHarness& game) {
    whichGame = kSequenceLetters;
    writeKey(kSequenceHintShownKey, true);
    SequenceGame* train = game.runScreen<SequenceGame>();
    game.advance(4.1);
    return *train;
}
MatchingView& openBoard(GameHarness& game) {
    whichGame = kMatchingLetters;
    return *game.runScreen<MatchingView>();
}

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
        BrokenCase{"TwoScreensFromOneTap",
                   [](GameHarness&, engine::Node&) {
                       director().replaceScene(MainLevelScreen::createScene());
                       director().replaceScene(MainLevelScreen::createScene());
                   },
                   "one tap changed the screen twice: 1 screen(s) built and dropped"},
        BrokenCase{"TrainPictureStranded",
                   [](GameHarness& game, engine::Node&) {
                       SequenceGame& train = openTrain(game);
                       train.getOptionItems()[0]->setPosition(1, 1);
                   },
                   "is stranded at (1.0, 1.0), away from its place"},
        BrokenCase{"TrainPictureAwayFromItsFinger",
                   [](GameHarness& game, engine::Node&) {
                       SequenceGame& train = openTrain(game);
                       engine::Sprite& option = *train.getOptionItems()[1];
                       const engine::Vec2 at = game.windowPixelOf(option);
                       game.touchDown(at.x, at.y, 3);
                       option.setPosition(option.getPosition() + engine::Vec2(0, 300));
                   },
                   "not under finger 3"},
        BrokenCase{"LineHangingFromItsPicture",
                   [](GameHarness& game, engine::Node&) {
                       MatchingView& board = openBoard(game);
                       createSprite(board.getBoard(), "line.png", board.getLeftItems()[2]->getPosition(), 0,
                                    0);
                   },
                   "neither drawn by a finger nor joined"},
        BrokenCase{"LineAwayFromItsFinger",
                   [](GameHarness& game, engine::Node&) {
                       MatchingView& board = openBoard(game);
                       const engine::Vec2 at = game.windowPixelOf(*board.getLeftItems()[0]);
                       game.touchDown(at.x, at.y, 2);
                       game.touchMove(at.x + 200, at.y, 2);
                       board.getOpenLine(2)->setRotation(board.getOpenLine(2)->getRotation() + 30.0f);
                   },
                   "not at finger 2"},
        BrokenCase{"LineFromNoPicture",
                   [](GameHarness& game, engine::Node&) {
                       MatchingView& board = openBoard(game);
                       createSprite(board.getBoard(), "line.png", {3, 3}, 0, 0);
                   },
                   "a line starts at (3.0, 3.0), on no picture"},
        BrokenCase{"TimerOnANodeTakenOutOfTheTree",
                   [](GameHarness&, engine::Node&) {
                       strayNode = engine::Node::create();
                       strayNode->scheduleOnce([](float) {}, 1.0f, "later");
                   },
                   "an action or timer is left on Node"}),
    [](const testing::TestParamInfo<BrokenCase>& test) { return std::string(test.param.name); });

}  // namespace

}  // namespace game
