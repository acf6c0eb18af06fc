/*
 * Tests the train game, first by inspecting hundreds of runs created from seeds, then by playing
 * with simulated touches. A played test opens the game, usually waits until the train has stopped,
 * since touches before that are ignored, then carries a picture somewhere and lifts it. Values tie
 * the parts together: an option fits the empty wagon when it has the missing value, and that value
 * minus the start value is the wagon's index. Drops that must fail share one parameterized test.
 * The hint depends on a stored key, which has to be set or left alone before the game opens.
 */
#include "games/sequence_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/design_scaling.h"
#include "app/persistent_keys.h"
#include "app/popup_tags.h"
#include "engine/random/random.h"
#include "tests/games/game_play.h"
#include "tracing/file_names.h"

namespace game {

namespace {

constexpr int kWagons = SequenceGame::kWagons;
// In seconds. The game takes no touches until this time has passed.
constexpr double kDriveIn = 4.0;

// ---- the runs ----

struct RunCase {
    const char* name;
    int code;
    // The highest start value allowed. A letter run from 22 ends at 22 + 3 = 25, so it never
    // reaches 26, although an option may.
    int lastStart;
    int optionRange;
    const char* picture;
};

class Runs : public ::testing::TestWithParam<RunCase> {
  protected:
    GameHarness game;
};

// Many runs, each from its own seed: four consecutive values with one gap, and three options
// that hold the missing value once and two others, distinct and in range.
TEST_P(Runs, AreConsecutiveWithOneGapAndFairOptions) {
    const RunCase& c = GetParam();
    whichGame = c.code;
    std::set<int> starts, gaps;
    constexpr std::uint32_t kRuns = 400;
    for (std::uint32_t seed = 1; seed <= kRuns; ++seed) {
        engine::reseedRandom(seed);
        std::unique_ptr<SequenceGame> run = SequenceGame::create();
        ASSERT_NE(run, nullptr);
        const int start = run->getStartValue();
        const int missing = run->getMissingValue();
        EXPECT_GE(start, 1);
        EXPECT_LE(start, c.lastStart);
        starts.insert(start);

        int hidden = 0;
        // The gap has an item too, only hidden, and each item's tag is its value. With start 5 and
        // missing value 7 the tags are 5, 6, 7 and 8, wagon 2 is hidden, and 2 goes into gaps.
        for (int i = 0; i < kWagons; ++i) {
            const engine::Sprite* item = run->getWagonItems()[static_cast<std::size_t>(i)];
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->getTag(), start + i);
            EXPECT_EQ(item->getTextureFileName(), numberedFileName(c.picture, start + i));
            if (!item->isVisible()) {
                ++hidden;
                EXPECT_EQ(item->getTag(), missing);
                gaps.insert(i);
            }
        }
        EXPECT_EQ(hidden, 1) << "seed " << seed;

        const auto& options = run->getOptionValues();
        EXPECT_EQ(std::count(options.begin(), options.end(), missing), 1) << "seed " << seed;
        // Three different values with the missing one among them leave two wrong options. A wrong
        // option may still repeat a value that already rides on the train; nothing here forbids
        // it.
        EXPECT_EQ(std::set<int>(options.begin(), options.end()).size(), 3u) << "seed " << seed;
        for (std::size_t j = 0; j < options.size(); ++j) {
            EXPECT_GE(options[j], 1);
            EXPECT_LE(options[j], c.optionRange);
            ASSERT_NE(run->getOptionItems()[j], nullptr);
            EXPECT_EQ(run->getOptionItems()[j]->getTag(), options[j]);
            EXPECT_EQ(run->getOptionItems()[j]->getTextureFileName(),
                      numberedFileName(c.picture, options[j]));
        }
    }
    EXPECT_EQ(starts.size(), static_cast<std::size_t>(c.lastStart)) << "every start turns up";
    EXPECT_EQ(gaps.size(), static_cast<std::size_t>(kWagons)) << "the gap turns up on every wagon";
}

INSTANTIATE_TEST_SUITE_P(Kinds, Runs,
                         ::testing::Values(RunCase{"Letters", kSequenceLetters, 22, 26, "capital_%d.png"},
                                           RunCase{"Numbers", kSequenceNumbers, 16, 20, "machNumber_%d.png"}),
                         [](const auto& test) { return std::string(test.param.name); });

// ---- playing ----

class Play : public ::testing::Test {
  public:
    // Opens the letter game; the hint is marked as shown unless a test wants it.
    SequenceGame* open(bool hintShownBefore = true) {
        // Has to be stored before the game opens, because opening already settles whether the hint
        // will come. Passing false only leaves the store as it is and does not clear a key stored
        // earlier.
        if (hintShownBefore) writeKey(kSequenceHintShownKey, true);
        run = openGame<SequenceGame>(game, kSequenceLetters);
        return run;
    }
    void waitForTheTrain() { game.advance(kDriveIn + 0.05); }

    engine::Sprite& option(int j) const { return *run->getOptionItems()[static_cast<std::size_t>(j)]; }
    engine::Sprite& wagon(int i) const { return *run->getWagonItems()[static_cast<std::size_t>(i)]; }
    int optionOf(int value) const {
        const auto& values = run->getOptionValues();
        return static_cast<int>(std::find(values.begin(), values.end(), value) - values.begin());
    }
    int emptyWagon() const { return run->getMissingValue() - run->getStartValue(); }
    // A hidden item still has a place, so this works for the empty wagon too. The pixel changes
    // while the train moves, so a test that aims at a wagon asks for it after the train has
    // stopped.
    engine::Vec2 pixelOfWagon(int i) const { return game.windowPixelOf(wagon(i)); }
    engine::Vec2 pixelOfOption(int j) const { return pixelAt(game, option(j)); }
    float restScale() const { return designScaleTimes(0.6); }

    // A small window: the frames draw four times faster, and the layout is scaled by a half.
    mutable GameHarness game{512, 384};
    SequenceGame* run = nullptr;
};

TEST_F(Play, TouchesAreIgnoredWhileTheTrainDrivesIn) {
    ASSERT_NE(open(), nullptr);
    game.advance(1.0);
    EXPECT_GT(run->getTrain()->getNumberOfRunningActions(), 0u);
    const std::size_t clicks = plays(game, "btn_click.mp3");
    game.tapNode(*game.spriteWithTexture("btn_settings.png"));
    game.tapNode(*game.spriteWithTexture("btn_more_games.png"));
    carry(game, pixelOfOption(0), {250, 150});
    EXPECT_EQ(run->getDragIndex(), -1);
    game.touchUp(250, 150);
    EXPECT_EQ(run->getChildByTag(kSettingsPanelTag), nullptr);
    EXPECT_EQ(game.trace().count("url"), 0u);
    EXPECT_EQ(plays(game, "btn_click.mp3"), clicks);

    game.advance(kDriveIn);
    EXPECT_EQ(run->getTrain()->getNumberOfRunningActions(), 0u);
    EXPECT_NEAR(run->getTrain()->getPositionX(), designPoint(509, 417).x, 0.01f)
        << "the train stops on its place";
    // The same tap now opens the panel, which shows that the earlier one was aimed at the button
    // and was ignored because of the drive.
    game.tapNode(*game.spriteWithTexture("btn_settings.png"));
    EXPECT_NE(run->getChildByTag(kSettingsPanelTag), nullptr);
}

TEST_F(Play, TheTrainDrivesInWithSmokeHornAndTurningWheels) {
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(plays(game, "train_horn.mp3"), 1u);
    EXPECT_NEAR(run->getTrain()->getPositionX(), designPoint(509, 417).x + game.windowSize().width, 0.01f)
        << "it starts one window width to the right";
    const std::vector<engine::Sprite*> wheels = game.findByTexture("wheel_2.png");
    ASSERT_EQ(wheels.size(), 8u);
    ASSERT_EQ(game.findByTexture("wheel_1.png").size(), 4u);
    waitForTheTrain();
    // These are total angles, about 7.6 and 6.4 turns. The wait runs a little past the drive, so
    // they match only if the wheels stop turning by then.
    EXPECT_FLOAT_EQ(wheels[0]->getRotation(), -2730.0f);
    EXPECT_FLOAT_EQ(game.findByTexture("wheel_1.png")[0]->getRotation(), -2304.0f);
    const auto smoke = game.findByType("ParticleSystem");
    ASSERT_EQ(smoke.size(), 1u);
    EXPECT_EQ(smoke[0]->getParent(), run->getTrain());
}

TEST_F(Play, TheRightPictureOnTheEmptyWagonFillsIt) {
    ASSERT_NE(open(), nullptr);
    waitForTheTrain();
    const int missing = run->getMissingValue();
    engine::Sprite& picked = option(optionOf(missing));
    const engine::Vec2 target = pixelOfWagon(emptyWagon());
    carry(game, pixelOfOption(optionOf(missing)), target);
    EXPECT_FLOAT_EQ(picked.getScale(), designScaleTimes(0.7)) << "a carried picture grows a little";
    game.touchUp(target.x, target.y);

    EXPECT_EQ(plays(game, numberedFileName("sound_1_%d.mp3", missing)), 1u);
    EXPECT_EQ(game.findByType("ParticleSystem").size(), 2u) << "smoke and the burst";
    // The carried picture does not stay on the wagon: the wagon's own hidden item is shown in its
    // stead, and the option is hidden.
    game.advance(0.35);
    EXPECT_TRUE(wagon(emptyWagon()).isVisible());
    EXPECT_FALSE(picked.isVisible());

    // The placed picture, hidden on its wagon, is not carried again.
    game.touchDown(target.x, target.y);
    EXPECT_EQ(run->getDragIndex(), -1);
    game.touchUp(target.x, target.y);
    EXPECT_EQ(plays(game, numberedFileName("sound_1_%d.mp3", missing)), 1u);

    EXPECT_EQ(run->getChildByTag(kLevelCompleteTag), nullptr);
    game.advance(0.7);
    EXPECT_NE(run->getChildByTag(kLevelCompleteTag), nullptr);
    EXPECT_EQ(praises(game), 1u);
    EXPECT_EQ(plays(game, "victory.mp3"), 1u);
}

// ---- pictures that jump back ----

struct JumpBackCase {
    const char* name;
    // Picks the option to carry and the window pixel to lift it at.
    std::function<std::pair<int, engine::Vec2>(const Play&)> choose;
};

class JumpBack : public Play, public ::testing::WithParamInterface<JumpBackCase> {};

// The height of the hop over the straight line between its two ends, at its highest. The path
// holds the position of every frame, the last one at the end of the jump; the jump lasts 18 frames.
float highestLift(const std::vector<engine::Vec2>& path, engine::Vec2 from, engine::Vec2 to) {
    constexpr float kJumpFrames = 18.0f;
    float highest = 0.0f;
    const auto last = static_cast<float>(path.size() - 1);
    for (std::size_t k = 0; k < path.size(); ++k) {
        // Time is counted back from the last frame, where t is 1, so a frame spent before the jump
        // starts does not shift it. With 19 positions, k = 0 gives t = 0 and k = 9 gives 1 - 9 /
        // 18 = 0.5.
        const float t = 1.0f - (last - static_cast<float>(k)) / kJumpFrames;
        highest = std::max(highest, path[k].y - (from.y + (to.y - from.y) * t));
    }
    return highest;
}

TEST_P(JumpBack, WithAHighHopToWhereItWasPickedUpAndToItsSize) {
    ASSERT_NE(open(), nullptr);
    waitForTheTrain();
    const auto [j, lift] = GetParam().choose(*this);
    engine::Sprite& picked = option(j);
    const engine::Vec2 home = picked.getPosition();
    carry(game, pixelOfOption(j), lift);
    // Taken before the lift, as the jump starts from here and the straight line under the hop is
    // measured from it.
    const engine::Vec2 dropped = picked.getPosition();
    game.touchUp(lift.x, lift.y);
    EXPECT_EQ(run->getDragIndex(), -1);
    EXPECT_GT(picked.getNumberOfRunningActions(), 0u);

    std::vector<engine::Vec2> path{picked.getPosition()};
    // The limit of 30 positions ends the loop for a picture that never gets home; the exact
    // comparison after it then fails.
    while (picked.getPosition() != home && path.size() < 30) {
        game.stepFrames(1);
        path.push_back(picked.getPosition());
    }
    ASSERT_EQ(picked.getPosition(), home);
    EXPECT_NEAR(highestLift(path, dropped, home), 100.0f, 0.5f);
    game.advance(0.3);
    EXPECT_FLOAT_EQ(picked.getScale(), restScale());
    EXPECT_EQ(picked.getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(picked.isVisible());
    EXPECT_FALSE(wagon(emptyWagon()).isVisible());
    EXPECT_EQ(plays(game, numberedFileName("sound_1_%d.mp3", run->getMissingValue())), 0u);
    game.advance(1.0);
    EXPECT_EQ(run->getChildByTag(kLevelCompleteTag), nullptr);
}

// Of the candidates, the one whose place lies farthest across from x.
int farthestFrom(const std::vector<int>& candidates, float x,
                 const std::function<engine::Vec2(int)>& pixelOf) {
    // The candidates must not be empty, as the result is dereferenced. Only the horizontal
    // distance counts, and of equals the first wins.
    return *std::max_element(candidates.begin(), candidates.end(), [&](int a, int b) {
        return std::abs(pixelOf(a).x - x) < std::abs(pixelOf(b).x - x);
    });
}

std::pair<int, engine::Vec2> wrongPictureOnTheEmptyWagon(const Play& play) {
    // An option's tag is its value and only one option has the missing value, so the loop ends at
    // 0, or at 1 when the first option is the right one.
    int j = 0;
    while (play.option(j).getTag() == play.run->getMissingValue()) ++j;
    return {j, play.pixelOfWagon(play.emptyWagon())};
}

std::pair<int, engine::Vec2> rightPictureOnAFilledWagon(const Play& play) {
    const int j = play.optionOf(play.run->getMissingValue());
    std::vector<int> filled;
    for (int i = 0; i < kWagons; ++i) {
        if (i != play.emptyWagon()) filled.push_back(i);
    }
    // The farthest filled wagon keeps the lift well away from the empty one, so the drop cannot
    // pass for a near hit there. If wagon 0 is empty on an evenly spaced train, this gives wagon
    // 3.
    const int i = farthestFrom(filled, play.pixelOfWagon(play.emptyWagon()).x,
                               [&](int k) { return play.pixelOfWagon(k); });
    return {j, play.pixelOfWagon(i)};
}

// Lifts the picture where it was touched. Option 1 may be the right picture or a wrong one; either
// way it is not over the empty wagon and has to hop back.
std::pair<int, engine::Vec2> tapInPlace(const Play& play) {
    return {1, play.pixelOfOption(1)};
}

INSTANTIATE_TEST_SUITE_P(
    Drops, JumpBack,
    ::testing::Values(JumpBackCase{"WrongPictureOnTheEmptyWagon", wrongPictureOnTheEmptyWagon},
                      JumpBackCase{"RightPictureOnAFilledWagon", rightPictureOnAFilledWagon},
                      JumpBackCase{"TapInPlace", tapInPlace}),
    [](const auto& test) { return std::string(test.param.name); });
// ---- the one-time hint ----

TEST_F(Play, TheHintIsShownOncePerInstallation) {
    ASSERT_NE(open(false), nullptr);
    EXPECT_TRUE(readKey(kSequenceHintShownKey)) << "stored before it is shown";
    // The hand is not there at 4.05 s but is there three frames later, at about 4.1 s, so it comes
    // only after the train has stopped.
    game.advance(4.05);
    EXPECT_EQ(run->getHintHand(), nullptr);
    game.stepFrames(3);
    engine::Sprite* hand = run->getHintHand();
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->getTag(), SequenceGame::kHintHandTag);
    EXPECT_EQ(hand->getAnchorPoint(), engine::Vec2(0.0f, 1.0f));
    EXPECT_FLOAT_EQ(hand->getScaleX(), designScale()) << "sized with the window like the pictures";
    EXPECT_FLOAT_EQ(hand->getScaleY(), designScale());
    EXPECT_TRUE(hand->isVisible());
    EXPECT_EQ(hand->getNumberOfRunningActions(), 1u);
    const engine::Vec2 start = option(optionOf(run->getMissingValue())).getPosition();
    // The wagon item's position is relative to the train, so it is converted before it is compared
    // with the hand and the option.
    const engine::Vec2 wagonPlace = run->getTrain()->convertToWorldSpace(wagon(emptyWagon()).getPosition());
    // At an even pace over 60 frames the hand covers 1/60 of the way in each, so less than 1/20
    // allows for the one or two frames it may have moved since it appeared.
    EXPECT_LT(hand->getPosition().distance(start), wagonPlace.distance(start) / 20)
        << "it starts on the missing picture";
    int frames = 0;
    while (hand->getPosition().distance(wagonPlace) > 0.01f && frames < 70) {
        game.stepFrames(1);
        ++frames;
    }
    EXPECT_NEAR(frames, 60, 3) << "it moves to the empty wagon in a second";

    // Hidden while a picture is carried, shown again when it jumps back.
    const engine::Vec2 from = pixelOfOption(0);
    carry(game, from, {250, 325});
    EXPECT_FALSE(hand->isVisible());
    game.touchUp(250, 325);
    EXPECT_TRUE(hand->isVisible());

    // The next game, and the next launch, show no hand.
    ASSERT_NE(open(false), nullptr);
    game.advance(5.0);
    EXPECT_EQ(run->getHintHand(), nullptr);
    game.reopenStore();
    ASSERT_NE(open(false), nullptr);
    game.advance(5.0);
    EXPECT_TRUE(game.findByTag(SequenceGame::kHintHandTag).empty());
}

TEST_F(Play, AHintThatComesWhileAPictureIsCarriedStaysHidden) {
    ASSERT_NE(open(false), nullptr);
    // The pick-up starts one frame after the drive ends, before the hand is due. The 12 frames of
    // the carry then last until at least 4.0 + 13 / 60 = 4.22 s, beyond the 4.05 to 4.1 s in which
    // the hand appears in the test above.
    game.advance(kDriveIn + 1.0 / 60.0);
    carry(game, pixelOfOption(2), {250, 325}, 12);
    ASSERT_NE(run->getHintHand(), nullptr);
    EXPECT_FALSE(run->getHintHand()->isVisible());
    game.touchUp(250, 325);
    EXPECT_TRUE(run->getHintHand()->isVisible());
}

}  // namespace

}  // namespace game
