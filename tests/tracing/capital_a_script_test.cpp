// The committed desktop scripts that play the tracing games: each is what the script writer makes
// of the words in its first line, and the capital A script plays from launch to the letter B.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "app/game_application.h"
#include "app/game_state.h"
#include "desktop/script.h"
#include "desktop/script_player.h"
#include "engine/core/director.h"
#include "tests/support/game_harness.h"
#include "tracing/abcd_capital.h"
#include "tracing/tools/script_writer.h"

namespace game {

namespace {

const std::filesystem::path kScripts = std::filesystem::path(QUILLORY_SOURCE_DIR) / "desktop" / "scripts";

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The request a written script names in its first line; nothing for other scripts.
std::optional<tracing::ScriptRequest> requestOf(const std::string& script) {
    static const std::regex header(
        R"(^# Written by quillory_trace_script for a (\d+)x(\d+) window, a finger at (\d+) design units a second:(.*)\n)");
    std::smatch match;
    if (!std::regex_search(script, match, header)) return std::nullopt;
    tracing::ScriptRequest request;
    request.window = {std::stof(match[1]), std::stof(match[2])};
    request.speed = std::stof(match[3]);
    request.res = QUILLORY_TEST_RES_DIR;
    std::istringstream words(match[4]);
    for (std::string word; words >> word;) request.words.push_back(word);
    return request;
}

TEST(TracingScripts, AreWhatTheWriterMakesOfTheirWords) {
    int written = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kScripts)) {
        const std::string script = readFile(entry.path());
        const std::optional<tracing::ScriptRequest> request = requestOf(script);
        if (!request) continue;
        ++written;
        const tracing::WrittenScript again = tracing::writeTraceScript(*request);
        EXPECT_EQ(again.error, "") << entry.path();
        EXPECT_EQ(again.text, script) << entry.path() << " is out of date: write it again";
    }
    EXPECT_GE(written, 1);
}

TEST(TracingScripts, TheWriterRefusesWhatItCannotWrite) {
    tracing::ScriptRequest request;
    request.res = QUILLORY_TEST_RES_DIR;
    for (std::vector<std::string> words : {std::vector<std::string>{"trace", "capital", "27"},
                                           {"trace", "capital", "1", "25"},
                                           {"route", "cursive"},
                                           {"route", "capital", "open", "small"},
                                           {"jump"},
                                           {"wait"}}) {
        request.words = words;
        EXPECT_NE(tracing::writeTraceScript(request).error, "") << words.front();
    }
}

// Played on the game from launch, as `quillory --headless --script` plays it.
TEST(TracingScripts, CapitalAIsTracedFromTheFirstDotToTheLetterB) {
    GameHarness game;
    const auto parsed = desktop::parseScript(readFile(kScripts / "trace_capital_a.qs"));
    ASSERT_TRUE(std::holds_alternative<desktop::Script>(parsed));
    GameApplication application;
    ASSERT_TRUE(application.launch());
    desktop::ScriptPlayer player(engine::Director::getInstance(), application, "trace_capital_a.qs");
    ASSERT_TRUE(player.play(std::get<desktop::Script>(parsed)));

    TraceLog& trace = game.trace();
    EXPECT_EQ(trace.count("analytics", {{"name", "AbcdCapital"}}), 2u);
    auto* screen = dynamic_cast<AbcdCapital*>(game.screen());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getGlyph(), 2);
    EXPECT_EQ(whichNumber, 2);

    const auto played = [&trace](std::string_view file) {
        return trace.find("effect", {{"op", "play"}, {"file", file}});
    };
    const std::vector<TraceLine> draws = played("draw.mp3");
    ASSERT_GE(draws.size(), 4u);
    for (std::size_t i = 1; i < draws.size(); ++i) EXPECT_GE(draws[i].t - draws[i - 1].t, 0.34 - 1e-6);

    std::vector<TraceLine> praises;
    for (std::string_view praise : {"Excellent.mp3", "GOOD_JOB.mp3", "Well_Done.mp3", "very good.mp3"}) {
        for (const TraceLine& line : played(praise)) praises.push_back(line);
    }
    ASSERT_EQ(praises.size(), 1u);
    EXPECT_GE(praises.front().t, draws.back().t);

    const std::vector<TraceLine> victory = played("victory.mp3");
    ASSERT_EQ(victory.size(), 1u);
    EXPECT_NEAR(victory.front().t - praises.front().t, 1.0, 1e-6);
    // The letter name, "for" and the word, each on the first frame at or after its moment.
    const double start = victory.front().t;
    for (const auto& [file, at] : {std::pair<std::string_view, double>{"sound_1_1.mp3", 2.0},
                                   {"for.mp3", 2.68},
                                   {"sound_2_1.mp3", 3.49}}) {
        const std::vector<TraceLine> words = played(file);
        ASSERT_EQ(words.size(), 1u) << file;
        EXPECT_GE(words.front().t - start, at - 1e-6) << file;
        EXPECT_LT(words.front().t - start, at + GameHarness::kFrameSeconds) << file;
    }
}

// On a small phone the first-run notice shrinks to fit; the written route still answers it and
// reaches the tracing screen, and a traced glyph lands on the letter.
TEST(TracingScripts, RouteAndTraceOnASmallWideWindow) {
    GameHarness game(800, 480);
    tracing::ScriptRequest request;
    request.window = {800, 480};
    request.res = QUILLORY_TEST_RES_DIR;
    request.words = {"route", "capital", "trace", "capital", "1", "10"};
    const tracing::WrittenScript written = tracing::writeTraceScript(request);
    ASSERT_EQ(written.error, "");
    const auto parsed = desktop::parseScript(written.text);
    ASSERT_TRUE(std::holds_alternative<desktop::Script>(parsed));
    GameApplication application;
    ASSERT_TRUE(application.launch());
    desktop::ScriptPlayer player(engine::Director::getInstance(), application, "route.qs");
    ASSERT_TRUE(player.play(std::get<desktop::Script>(parsed)));
    auto* screen = dynamic_cast<AbcdCapital*>(game.screen());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getNextDot(), 11);
}

}  // namespace

}  // namespace game
