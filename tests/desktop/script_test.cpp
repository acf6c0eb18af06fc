#include "desktop/script.h"

#include <gtest/gtest.h>

#include <random>

namespace desktop {
namespace {

std::vector<ScriptCommand> commandsOf(std::string_view text) {
    ScriptParse parsed = parseScript(text);
    if (auto* error = std::get_if<ScriptError>(&parsed)) {
        ADD_FAILURE() << "line " << error->line << ": " << error->message;
        return {};
    }
    return std::get<Script>(parsed).commands;
}

ScriptError errorOf(std::string_view text) {
    ScriptParse parsed = parseScript(text);
    if (auto* error = std::get_if<ScriptError>(&parsed)) return *error;
    ADD_FAILURE() << "no error for: " << text;
    return {};
}

TEST(ScriptReader, ReadsEveryCommand) {
    const struct {
        std::string_view text;
        ScriptAction expected;
    } cases[] = {
        {"wait 1.5", WaitCommand{90}},
        {"wait 0", WaitCommand{0}},
        {"wait 0.0167", WaitCommand{1}},
        {"wait 1e1", WaitCommand{600}},
        {"down 10 20.5", TouchCommand{TouchPhase::Down, {10.0f, 20.5f}}},
        {"down 10 20 0", TouchCommand{TouchPhase::Down, {10.0f, 20.0f}, 0}},
        {"down 10 20 9", TouchCommand{TouchPhase::Down, {10.0f, 20.0f}, 9}},
        {"tap 512 384", TapCommand{{512.0f, 384.0f}}},
        {"tap -1 .5", TapCommand{{-1.0f, 0.5f}}},
        {"drag 100 200 300 400 0.5", DragCommand{{100, 200}, {300, 400}, 30}},
        {"drag 1 2 3 4 0", DragCommand{{1, 2}, {3, 4}, 1}},
        {"back", BackCommand{}},
        {"background", BackgroundCommand{}},
        {"foreground", ForegroundCommand{}},
        {"fullscreen", FullscreenCommand{}},
        {"screenshot shots/menu one.png", ScreenshotCommand{"shots/menu one.png"}},
        {"dump -", DumpCommand{"-"}},
        {"dump  scene.json  ", DumpCommand{"scene.json"}},
        {"quit", QuitCommand{}},
    };
    for (const auto& c : cases) {
        const std::vector<ScriptCommand> commands = commandsOf(c.text);
        ASSERT_EQ(commands.size(), 1u) << c.text;
        EXPECT_EQ(commands[0].line, 1);
        EXPECT_EQ(commands[0].action, c.expected) << c.text;
    }
}

TEST(ScriptReader, KeepsLineNumbersAcrossCommentsBlanksAndCrlf) {
    const std::vector<ScriptCommand> commands =
        commandsOf("# a tour\r\n\r\n  down 1 2   # finger on the tile\r\n\tmove 3 4\r\nup 5 6\r\n#\nback");
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(commands[0].line, 3);
    EXPECT_EQ(commands[1].action, (ScriptAction{TouchCommand{TouchPhase::Move, {3, 4}}}));
    EXPECT_EQ(commands[2].line, 5);
    EXPECT_EQ(commands[3].line, 7);
    EXPECT_TRUE(commandsOf("").empty());
    EXPECT_TRUE(commandsOf("\n\n# only talk\n").empty());
}

TEST(ScriptReader, NamesTheFirstBadLine) {
    const struct {
        std::string_view text;
        int line;
        std::string_view message;
    } cases[] = {
        {"jump 1 2", 1, "unknown command \"jump\""},
        {"wait 1\nTap 1 2", 2, "unknown command \"Tap\""},
        {"wait", 1, "wait: expected S, got 0 values"},
        {"wait 1 2", 1, "wait: expected S, got 2 values"},
        {"wait -1", 1, "wait: S must be a number from 0 to 86400, got \"-1\""},
        {"wait 86401", 1, "from 0 to 86400"},
        {"wait 1s", 1, "got \"1s\""},
        {"wait inf", 1, "got \"inf\""},
        {"wait nan", 1, "got \"nan\""},
        {"wait +1", 1, "got \"+1\""},
        {"wait 0x10", 1, "got \"0x10\""},
        {"tap 1", 1, "tap: expected X Y, got 1 value"},
        {"tap 1 2 3", 1, "got 3 values"},
        {"tap 1e300 2", 1, "tap: X must be a number from -100000 to 100000"},
        {"down 1 y", 1, "down: Y must be a number"},
        {"down 1 2 10", 1, "down: FINGER must be a whole number from 0 to 9, got \"10\""},
        {"down 1 2 -1", 1, "down: FINGER must be a whole number"},
        {"down 1 2 1.5", 1, "down: FINGER must be a whole number"},
        {"move 1 2 3 4", 1, "move: expected X Y [FINGER], got 4 values"},
        {"up 1", 1, "up: expected X Y [FINGER], got 1 value"},
        {"background 1", 1, "background: takes nothing"},
        {"drag 1 2 3 4", 1, "drag: expected X1 Y1 X2 Y2 S, got 4 values"},
        {"drag 1 2 3 4 -0.5", 1, "drag: S must be a number from 0 to 86400"},
        {"back now", 1, "back: takes nothing, got \"now\""},
        {"quit 0", 1, "quit: takes nothing"},
        {"screenshot", 1, "screenshot: expected a file name"},
        {"dump # where?", 1, "dump: expected a file name"},
        {"\n\nwait 1\xff", 3, "got \"1\\xff\""},
    };
    for (const auto& c : cases) {
        const ScriptError error = errorOf(c.text);
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_NE(error.message.find(c.message), std::string::npos) << c.text << " gave: " << error.message;
    }
}

TEST(ScriptReader, TouchesMustFollowTheFinger) {
    const struct {
        std::string_view text;
        int line;
        std::string_view message;
    } cases[] = {
        {"move 1 2", 1, "move: no finger is down"},
        {"up 1 2", 1, "up: no finger is down"},
        {"down 1 2\ndown 3 4", 2, "down: the finger is already down"},
        {"down 1 2\ntap 3 4", 2, "tap: the finger is already down"},
        {"down 1 2\ndrag 1 2 3 4 1", 2, "drag: the finger is already down"},
        {"down 1 2\nmove 2 2\nup 3 3\nup 3 3", 4, "up: no finger is down"},
        {"tap 1 2\nmove 1 2", 2, "move: no finger is down"},
    };
    for (const auto& c : cases) {
        const ScriptError error = errorOf(c.text);
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_NE(error.message.find(c.message), std::string::npos) << c.text << " gave: " << error.message;
    }
    EXPECT_EQ(commandsOf("down 1 2\nback\nwait 1\nmove 3 4\nup 3 4\ndown 5 5").size(), 6u);
}

TEST(ScriptReader, FingersGoDownAndUpEachOnItsOwn) {
    const struct {
        std::string_view text;
        int line;
        std::string_view message;
    } cases[] = {
        {"down 1 2 1\ndown 3 4 1", 2, "down: finger 1 is already down (lift it with up X Y 1)"},
        {"down 1 2\nmove 3 4 2", 2, "move: finger 2 is not down"},
        {"down 1 2 1\nup 1 2 1\nup 1 2 1", 3, "up: finger 1 is not down"},
        {"down 1 2 3\nmove 1 2", 2, "move: no finger is down"},
        {"down 1 2 0\ntap 5 5", 2, "tap: the finger is already down"},
    };
    for (const auto& c : cases) {
        const ScriptError error = errorOf(c.text);
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_NE(error.message.find(c.message), std::string::npos) << c.text << " gave: " << error.message;
    }
    // A second finger comes and goes while the first stays down; tap and drag need only finger 0 up.
    const std::vector<ScriptCommand> commands = commandsOf(
        "down 1 2\ndown 3 4 1\nmove 5 6 1\nmove 7 8\nup 5 6 1\nup 7 8\ndown 1 1 2\ntap 3 3\nup 1 1 2");
    ASSERT_EQ(commands.size(), 9u);
    EXPECT_EQ(commands[2].action, (ScriptAction{TouchCommand{TouchPhase::Move, {5, 6}, 1}}));
}

TEST(ScriptReader, SurvivesGarbage) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255);
    const std::string_view pieces[] = {"wait ", "tap ", "drag ", "down ", "up ", "1",  ".",     "-",
                                       "e",     "9",    " ",     "\n",    "#",   "\r", "dump ", "\t"};
    std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        for (int i = 0; i < 40; ++i) {
            if (round % 2 == 0)
                text += static_cast<char>(byte(random));
            else
                text += pieces[piece(random)];
        }
        ScriptParse parsed = parseScript(text);
        if (auto* error = std::get_if<ScriptError>(&parsed)) {
            EXPECT_GE(error->line, 1);
            EXPECT_FALSE(error->message.empty());
            for (char c : error->message) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << "raw byte in message";
        }
    }
}

TEST(ScriptReader, HelpListsEveryCommand) {
    const std::string help = scriptCommandsHelp();
    for (std::string_view command :
         {"wait S", "down X Y [FINGER]", "move X Y [FINGER]", "up X Y [FINGER]", "tap X Y",
          "drag X1 Y1 X2 Y2 S", "back", "background", "foreground", "screenshot FILE", "dump FILE", "quit"}) {
        EXPECT_NE(help.find(command), std::string::npos) << command;
    }
}

}  // namespace
}  // namespace desktop
