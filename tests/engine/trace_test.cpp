/*
 * Checks the trace output from the bottom up: JSON text and numbers, whole lines as a listener or
 * a file receives them, and the short type names. The trace is static, so its time and outputs
 * carry over between tests, and a test that changes them has to put them back.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/type_name.h"
#include "engine/trace/json.h"
#include "engine/trace/log.h"
#include "engine/trace/trace.h"
#include "engine_fixture.h"

namespace engine {
namespace {

TEST(JsonTest, EscapesWhatJsonNeedsAndRepairsBadUtf8) {
    struct Case {
        std::string in, out;
    };
    // Invalid UTF-8 is replaced byte by byte with U+FFFD (EF BF BD), so the three-byte surrogate
    // gives three of them. The control character 0x7F is escaped as well.
    const Case cases[] = {
        {"plain", "\"plain\""},
        {"say \"hi\"\\", R"("say \"hi\"\\")"},
        {"a\nb\tc\r", R"("a\nb\tc\r")"},
        {std::string("\x01\x1f\x7f", 3), R"("\u0001\u001f\u007f")"},
        {"very good.mp3", "\"very good.mp3\""},
        {"\xC3\xA9t\xC3\xA9", "\"\xC3\xA9t\xC3\xA9\""},                // valid two-byte UTF-8 stays
        {"\xF0\x9F\x8D\x8E", "\"\xF0\x9F\x8D\x8E\""},                  // and four-byte
        {"a\xFFz", "\"a\xEF\xBF\xBDz\""},                              // a stray byte
        {"\xC3", "\"\xEF\xBF\xBD\""},                                  // a cut sequence
        {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},                  // an overlong form
        {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},  // a surrogate
    };
    for (const Case& c : cases) EXPECT_EQ(jsonString(c.in), c.out);
    std::string number;
    appendJsonNumber(number, 0.1);
    number += ' ';
    // JSON has no NaN, so null is written instead.
    appendJsonNumber(number, std::nan(""));
    EXPECT_EQ(number, "0.1 null");
}

TEST(TraceTest, LinesCarryTimeKindAndFields) {
    std::vector<std::string> lines;
    Trace::setListener([&](std::string_view line) { lines.emplace_back(line); });
    // The tiny excess must vanish, giving "3", while 1/60 is rounded to 0.016667.
    Trace::setTime(3.0000000000000013);
    trace("effect", {{"op", "play"}, {"file", "draw.mp3"}, {"id", 7u}, {"volume", 0.5}, {"loop", false}});
    Trace::setTime(1.0 / 60.0);
    trace("exit");
    log("dot %d of %d", 3, 12);
    Trace::close();
    // Written after the close, so it must not reach the listener; the count of three below depends
    // on it.
    trace("lost");
    // Puts the shared clock back, as the file test expects "t": 0.
    Trace::setTime(0.0);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(
        lines[0],
        R"({"t": 3, "kind": "effect", "op": "play", "file": "draw.mp3", "id": 7, "volume": 0.5, "loop": false})");
    EXPECT_EQ(lines[1], R"({"t": 0.016667, "kind": "exit"})");
    EXPECT_EQ(lines[2], R"({"t": 0.016667, "kind": "log", "text": "dot 3 of 12"})");
}

TEST(TraceTest, WritesAFileOneLineAtATime) {
    const auto path = std::filesystem::temp_directory_path() / "quillory-trace-test.jsonl";
    ASSERT_TRUE(Trace::openFile(path.string()));
    trace("url", {{"url", "https://example.org/?a=1&b=\"2\""}});
    std::ifstream in(path);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));  // readable before the trace is closed
    EXPECT_EQ(line, R"({"t": 0, "kind": "url", "url": "https://example.org/?a=1&b=\"2\""})");
    Trace::close();
    std::filesystem::remove(path);
    // A file that cannot be created is reported by the return value, not by an exception.
    EXPECT_FALSE(Trace::openFile("/nonexistent-folder/trace.jsonl"));
}

namespace screens {
class AbcdCapital : public Node {};
}  // namespace screens

TEST(TypeNameTest, DropsNamespaces) {
    screens::AbcdCapital screen;
    EXPECT_EQ(typeName(screen), "AbcdCapital");
    Node plain;
    EXPECT_EQ(typeName(plain), "Node");
}

}  // namespace
}  // namespace engine
