/*
 * Drives the level-completed popup on a bare screen and judges it by the scene tree, the harness
 * trace and the two globals whichGame and whichNumber. The globals are also the input: they say
 * which board to build, and the popup's buttons read and change them. Parameterised suites hold
 * the expected tables for boards, captions, spoken clips and button targets, while single tests
 * cover muting, stray touches and a number outside the set. Clip times are measured from the
 * victory jingle in the trace, so the time that passes while the popup drops in does not shift
 * them.
 */
#include "menus/level_complite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

#include "app/game_state.h"
#include "app/popup_tags.h"
#include "content/alphabet.h"
#include "engine/audio/audio_engine.h"
#include "engine/text/text_node.h"
#include "tests/menus/level_flow/popup_host.h"

namespace game {

namespace {

class LevelCompleteScreen : public ::testing::Test {
  protected:
    GameHarness game{256, 192};
    // Declared after game because its constructor runs a scene on that harness and keeps a
    // reference to it.
    PopupHost host{game};

    // Only the screen is passed to showOn(), so the activity and the number must be in the globals
    // before the call. The 0.6 s run here count towards later waits: a test that then advances 6.0
    // s has let the popup run for 6.6 s.
    LevelComplite* show(int code, int number) {
        whichGame = code;
        whichNumber = number;
        LevelComplite* shown = LevelComplite::showOn(host.screen());
        game.advance(0.6);  // the drop into place
        return shown;
    }

    // Text of the first text node in the tree. An empty result means either no text node or one
    // with nothing in it, and the tests treat both as "no caption".
    std::string caption() const {
        const std::vector<engine::Node*> texts = game.findAll(
            [](const engine::Node& node) { return dynamic_cast<const engine::TextNode*>(&node); });
        return texts.empty() ? std::string()
                             : static_cast<engine::TextNode*>(texts.front())->getDisplayedText();
    }

    // Start time of the effect relative to the victory jingle, and how long it was let play.
    struct Heard {
        // Negative means "not in the trace". Expected times start at 2.0, so a missing start or
        // stop fails the lower bound.
        double from = -1.0;
        double until = -1.0;
    };
    // Pairs a clip's play line with its stop line and gives both times relative to the jingle.
    // victory.mp3 must already be in the trace, since its first line is taken as time zero.
    Heard heard(std::string_view file) {
        const double start = game.trace().find("effect", {{"op", "play"}, {"file", "victory.mp3"}}).front().t;
        const std::vector<TraceLine> plays = game.trace().find("effect", {{"op", "play"}, {"file", file}});
        // A clip that was never played, or was played twice, gives the negative defaults, so
        // either mistake fails the caller's check.
        if (plays.size() != 1) return {};
        // Stops are looked up by the id of this one play, not by file name.
        const std::string id = *plays.front().field("id");
        const std::vector<TraceLine> stops = game.trace().find("effect", {{"op", "stop"}, {"id", id}});
        return {plays.front().t - start, stops.empty() ? -1.0 : stops.front().t - start};
    }
};

TEST_F(LevelCompleteScreen, ShowsOverTheGameUnderItsTag) {
    LevelComplite* shown = show(kCapitalTracing, 1);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(host.screen().getChildByTag(kLevelCompleteTag), shown);
    EXPECT_EQ(shown->getLocalZOrder(), kPopupZOrder);
    EXPECT_EQ(shown->getPosition(), engine::Vec2::ZERO);
    EXPECT_EQ(game.trace().count("effect", {{"op", "play"}, {"file", "victory.mp3"}}), 1u);
    // The main menu reports its name under this trace kind; the popup adds no such line.
    EXPECT_EQ(game.trace().count("analytics"), 0u);
}

// One row of the board table. A null picture also demands an empty caption, and a button missing
// from the list must be missing from the board.
struct BoardCase {
    int code;
    const char* board;
    const char* picture;  // null: none
    std::vector<std::string> buttons;
};

// The parameter comes in through WithParamInterface because the fixture already derives from Test;
// TestWithParam would bring in a second Test base.
class Boards : public LevelCompleteScreen, public ::testing::WithParamInterface<BoardCase> {};

TEST_P(Boards, FollowTheActivityCode) {
    const BoardCase c = GetParam();
    // The number is fixed at 1, which is why the table names the pictures ending in _1.
    show(c.code, 1);
    EXPECT_NE(game.spriteWithTexture(c.board), nullptr);
    if (c.picture) {
        EXPECT_NE(game.spriteWithTexture(c.picture), nullptr);
    }
    // Looks for both pictures so that the wrong one is caught too: code 3 must show
    // machNumber_1.png and not animal_1.png, and codes 4 to 7 must show neither.
    for (const char* picture : {"animal_1.png", "machNumber_1.png"}) {
        // The string_view makes this compare characters; two plain char pointers would compare
        // addresses.
        if (!c.picture || std::string_view(picture) != c.picture) {
            EXPECT_EQ(game.spriteWithTexture(picture), nullptr);
        }
    }
    EXPECT_EQ(caption().empty(), c.picture == nullptr);
    // Goes through all four buttons, not just the expected ones, so a retry button on the board of
    // code 4 would fail.
    for (const char* button : {"btn_retry.png", "btn_home.png", "btn_level.png", "btn_next.png"}) {
        const bool expected = std::find(c.buttons.begin(), c.buttons.end(), button) != c.buttons.end();
        EXPECT_EQ(game.spriteWithTexture(button) != nullptr, expected) << button;
    }
}

const std::vector<std::string> kGlyphButtons{"btn_retry.png", "btn_home.png", "btn_level.png",
                                             "btn_next.png"};
// Differs from the glyph list only in having no retry button.
const std::vector<std::string> kPlainButtons{"btn_home.png", "btn_level.png", "btn_next.png"};

INSTANTIATE_TEST_SUITE_P(
    Codes, Boards,
    ::testing::Values(BoardCase{1, "level_completed_popUp.png", "animal_1.png", kGlyphButtons},
                      BoardCase{2, "level_completed_popUp.png", "animal_1.png", kGlyphButtons},
                      BoardCase{3, "level_completed_popUp.png", "machNumber_1.png", kGlyphButtons},
                      BoardCase{4, "level_completed_popup_Matching.png", nullptr, kPlainButtons},
                      BoardCase{5, "level_completed_popup_Matching.png", nullptr, kPlainButtons},
                      BoardCase{6, "level_completed_popup_Matching.png", nullptr, kPlainButtons},
                      BoardCase{7, "level_completed_popup_Matching.png", nullptr, kPlainButtons}),
    [](const auto& test) { return "code_" + std::to_string(test.param.code); });

struct CaptionCase {
    int code;
    int number;
    const char* caption;
};

class Captions : public LevelCompleteScreen, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(Captions, ReadTheTable) {
    show(GetParam().code, GetParam().number);
    EXPECT_EQ(caption(), GetParam().caption);
}

// Numbers count from 1, so the letter is the first one plus number - 1: 11 gives 'A' + 10 = 'K',
// and 21 gives 'a' + 20 = 'u'. The first and last capital and the last number, 20, are among the
// cells.
INSTANTIATE_TEST_SUITE_P(Cells, Captions,
                         ::testing::Values(CaptionCase{1, 1, "A for Apple"}, CaptionCase{1, 11, "K for Kite"},
                                           CaptionCase{1, 26, "Z for Zebra"},
                                           CaptionCase{2, 1, "a for Apple"},
                                           CaptionCase{2, 21, "u for Umbrella"}, CaptionCase{3, 12, "Twelve"},
                                           CaptionCase{3, 19, "Nineteen"}, CaptionCase{3, 20, "Twenty"}),
                         [](const auto& test) {
                             // Codes repeat in this table, so the number is part of the name;
                             // gtest demands unique names within a suite.
                             return "code_" + std::to_string(test.param.code) + "_" +
                                    std::to_string(test.param.number);
                         });

// What a child reads is what the voice says after it: the letter, "for" and the word of
// "sound_2_%d.mp3", or the number's name of "n_%d.mp3", spelled the same.
TEST_F(LevelCompleteScreen, CaptionsSpellTheWordsTheVoiceSays) {
    // The index counts from 0 and the popup's number from 1: i = 10 is shown as number 11 and must
    // read 'A' + 10 = 'K'.
    for (std::size_t i = 0; i < content::kLetterWords.size(); ++i) {
        const std::string word = std::string(" for ") + content::kLetterWords[i].word;
        // Both cases of a letter share one word; only the first character of the caption differs.
        for (auto [code, letter] : {std::pair{kCapitalTracing, 'A'}, std::pair{kSmallTracing, 'a'}}) {
            LevelComplite* shown = show(code, static_cast<int>(i) + 1);
            EXPECT_EQ(caption(), static_cast<char>(letter + i) + word);
            // caption() takes the first text node it finds, so a popup left on the screen could
            // answer for the next one.
            shown->removeFromParent();
        }
    }
    for (std::size_t i = 0; i < content::kNumberWords.size(); ++i) {
        std::string name = content::kNumberWords[i];
        // Only the first character is raised, as the caption starts with a capital. The cast to
        // unsigned char is needed because toupper() is undefined for negative char values.
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        LevelComplite* shown = show(kNumberTracing, static_cast<int>(i) + 1);
        EXPECT_EQ(caption(), name);
        shown->removeFromParent();
    }
}

// The times are seconds after the jingle starts, and until is when the clip is stopped.
struct Speech {
    const char* file;
    double from;
    double until;
};

struct SpeechCase {
    int code;
    int number;
    std::vector<Speech> words;
};

class Words : public LevelCompleteScreen, public ::testing::WithParamInterface<SpeechCase> {};

// Each clip starts when the one before it is cut. The trace sees both on the first frame at or
// after the moment.
TEST_P(Words, AreSpokenOneAfterAnotherFromTwoSecondsOn) {
    show(GetParam().code, GetParam().number);
    // With the 0.6 s of show() this makes 6.6 s, past the latest cut in the table at 5.65 s.
    game.advance(6.0);
    for (const Speech& word : GetParam().words) {
        const Heard h = heard(word.file);
        // The accepted window runs from the expected moment, less a hair for rounding, up to but
        // not including one frame later.
        EXPECT_GE(h.from, word.from - 1e-6) << word.file;
        EXPECT_LT(h.from, word.from + GameHarness::kFrameSeconds) << word.file;
        EXPECT_GE(h.until, word.until - 1e-6) << word.file;
        EXPECT_LT(h.until, word.until + GameHarness::kFrameSeconds) << word.file;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Glyphs, Words,
    ::testing::Values(
        SpeechCase{
            2, 1, {{"sound_1_1.mp3", 2.0, 2.68}, {"for.mp3", 2.68, 3.49}, {"sound_2_1.mp3", 3.49, 5.49}}},
        SpeechCase{
            1, 26, {{"sound_1_26.mp3", 2.0, 2.84}, {"for.mp3", 2.84, 3.65}, {"sound_2_26.mp3", 3.65, 5.65}}},
        SpeechCase{3, 12, {{"n_12.mp3", 2.0, 5.0}}}),
    [](const auto& test) {
        return "code_" + std::to_string(test.param.code) + "_" + std::to_string(test.param.number);
    });

TEST_F(LevelCompleteScreen, APlainBoardSaysNothing) {
    show(kMatchingLetters, 3);
    game.advance(6.0);
    // No file is given in the filter, so a clip of any name would raise the count.
    EXPECT_EQ(game.trace().count("effect", {{"op", "play"}}), 1u);  // the jingle alone
}

// One press and its outcome. numberAfter differs from number only for the next button of codes 1
// to 3.
struct ButtonCase {
    int code;
    int number;
    const char* button;
    const char* leadsTo;
    int numberAfter;
};

class Buttons : public LevelCompleteScreen, public ::testing::WithParamInterface<ButtonCase> {};

// Every cell of the button table, with the wraps after the last letter and the last number.
TEST_P(Buttons, LeadOnByTheTable) {
    const ButtonCase c = GetParam();
    show(c.code, c.number);
    // press() dereferences the sprite it finds, so a row may only name a button its board has;
    // codes 4 to 7 therefore have no retry row. It also runs the one frame after which the new
    // screen's name can be read.
    host.press(c.button);
    EXPECT_EQ(game.screenName(), c.leadsTo);
    EXPECT_EQ(whichNumber, c.numberAfter);
    EXPECT_EQ(whichGame, c.code);
    EXPECT_EQ(game.trace().count("effect", {{"op", "play"}, {"file", "btn_click.mp3"}}), 1u);
}

// For codes 1 to 3, next adds one and wraps at the end of the set: 5 becomes 6, 26 becomes 1 for
// letters, 20 becomes 1 for numbers. Codes 4 to 7 keep the number, 9 staying 9, and their home
// button leads one menu further up, to MainLevelScreen. Their level button splits them: 4 and 7 go
// to the number menu, 5 and 6 to the letter menu.
INSTANTIATE_TEST_SUITE_P(Cells, Buttons,
                         ::testing::Values(ButtonCase{1, 5, "btn_next.png", "AbcdCapital", 6},
                                           ButtonCase{1, 26, "btn_next.png", "AbcdCapital", 1},
                                           ButtonCase{1, 11, "btn_retry.png", "AbcdCapital", 11},
                                           ButtonCase{1, 4, "btn_home.png", "AbcLevelScreen", 4},
                                           ButtonCase{1, 4, "btn_level.png", "AbcSelection", 4},
                                           ButtonCase{2, 13, "btn_next.png", "AbcdSmall", 14},
                                           ButtonCase{2, 26, "btn_next.png", "AbcdSmall", 1},
                                           ButtonCase{2, 13, "btn_retry.png", "AbcdSmall", 13},
                                           ButtonCase{2, 4, "btn_home.png", "AbcLevelScreen", 4},
                                           ButtonCase{2, 4, "btn_level.png", "AbcSelection", 4},
                                           ButtonCase{3, 19, "btn_next.png", "numberTraceing", 20},
                                           ButtonCase{3, 20, "btn_next.png", "numberTraceing", 1},
                                           ButtonCase{3, 7, "btn_retry.png", "numberTraceing", 7},
                                           ButtonCase{3, 7, "btn_home.png", "NumberLevelScreen", 7},
                                           ButtonCase{3, 7, "btn_level.png", "NumberSelection", 7},
                                           ButtonCase{4, 9, "btn_next.png", "SequenceGame", 9},
                                           ButtonCase{4, 9, "btn_home.png", "MainLevelScreen", 9},
                                           ButtonCase{4, 9, "btn_level.png", "NumberLevelScreen", 9},
                                           ButtonCase{5, 9, "btn_next.png", "SequenceGame", 9},
                                           ButtonCase{5, 9, "btn_home.png", "MainLevelScreen", 9},
                                           ButtonCase{5, 9, "btn_level.png", "AbcLevelScreen", 9},
                                           ButtonCase{6, 9, "btn_next.png", "MatchingView", 9},
                                           ButtonCase{6, 9, "btn_home.png", "MainLevelScreen", 9},
                                           ButtonCase{6, 9, "btn_level.png", "AbcLevelScreen", 9},
                                           ButtonCase{7, 9, "btn_next.png", "MatchingView", 9},
                                           ButtonCase{7, 9, "btn_home.png", "MainLevelScreen", 9},
                                           ButtonCase{7, 9, "btn_level.png", "NumberLevelScreen", 9}),
                         [](const auto& test) {
                             std::string button = test.param.button;
                             // Four characters of "btn_" go at the front and four of ".png" at the
                             // end: 12 - 8 leaves 4. The dot has to go because gtest names take
                             // only letters, digits and underscores.
                             button = button.substr(4, button.size() - 8);  // "btn_next.png" -> "next"
                             return "code_" + std::to_string(test.param.code) + "_" +
                                    std::to_string(test.param.number) + "_" + button;
                         });

TEST_F(LevelCompleteScreen, ATouchBesideTheButtonsDoesNothing) {
    show(kCapitalTracing, 3);
    game.tap(2.0f, 2.0f);
    game.stepFrames(1);
    // "Layer" is the bare screen of PopupHost, so this name means that no scene change took place.
    EXPECT_EQ(game.screenName(), "Layer");
    EXPECT_EQ(game.trace().count("effect", {{"op", "play"}, {"file", "btn_click.mp3"}}), 0u);
}

TEST_F(LevelCompleteScreen, WithTheSoundOffNothingIsHeardAndTheButtonsWork) {
    isSound = false;
    // Writing the flag does not touch the audio engine, so the volume is set here by hand, and
    // before show() so that the jingle is covered too.
    engine::audioEngine().setEffectsVolume(effectsVolumeFor(isSound));
    show(kNumberTracing, 4);
    // Together with show() this is 3.1 s, past the 2.0 s mark where the number is spoken, so the
    // loop sees more than the jingle.
    game.advance(2.5);
    for (const TraceLine& line : game.trace().find("effect", {{"op", "play"}})) {
        EXPECT_EQ(line.number("volume"), 0.0) << line.json;
    }
    host.press("btn_next.png");
    EXPECT_EQ(game.screenName(), "numberTraceing");
    EXPECT_EQ(whichNumber, 5);
}

// A number screen that was not told a number of its set: the board shows and says nothing of the
// glyph, and its buttons still lead on.
TEST_F(LevelCompleteScreen, AGlyphOutsideTheSetShowsAPlainGlyphBoard) {
    // The number set ends at 20, where next wraps to 1, so 23 lies outside it.
    show(kNumberTracing, 23);
    // Long enough for speech to have started at 2.0 s, had there been any.
    game.advance(3.0);
    EXPECT_EQ(game.spriteWithTexture("machNumber_23.png"), nullptr);
    EXPECT_EQ(caption(), "");
    EXPECT_EQ(game.trace().count("effect", {{"op", "play"}, {"file", "n_23.mp3"}}), 0u);
    EXPECT_EQ(game.trace().count("log", {{"text",
                                          "LevelComplite: glyph 23 is outside the set of activity 3; "
                                          "nothing to show or say"}}),
              1u);
    host.press("btn_next.png");
    // From outside the set, next goes to the first number and not on to 24.
    EXPECT_EQ(whichNumber, 1);
}

}  // namespace

}  // namespace game
