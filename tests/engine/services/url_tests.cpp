/*
 * Checks which addresses the engine agrees to open and what it writes to the trace when asked to
 * open one. The first test runs a table through the pure check; the second calls the opener and
 * reads the outcome from captured trace lines.
 */
#include <gtest/gtest.h>

#include "engine/url/open_url.h"
#include "tests/engine/services/trace_capture.h"

namespace {

TEST(OpenUrlTest, AcceptsOnlyWebAddresses) {
    struct Case {
        std::string_view url;
        bool openable;
    };
    const Case cases[] = {
        {"https://www.example.com/privacy-policy/", true},
        {"http://example.com", true},
        {"HTTPS://example.com/details?id=com.tolvane.game", true},
        {"", false},
        {"https://", false},
        {"https:///path", false},
        {"ftp://example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--version", false},
        {"example.com", false},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::isOpenableUrl(c.url), c.openable) << c.url;
}

TEST(OpenUrlTest, WithoutAWindowTheAddressIsOnlyTraced) {
    TraceCapture capture;
    EXPECT_TRUE(engine::openUrl("https://example.com/store"));
    EXPECT_FALSE(engine::openUrl("mailto:someone@example.com"));
    // Both calls have run by now, so a count of one shows that the refused mailto address left no
    // "url" line, only the log line checked below.
    ASSERT_EQ(capture.matching({R"("kind": "url")"}).size(), 1u);
    EXPECT_EQ(capture.matching({R"("kind": "url", "url": "https://example.com/store")"}).size(), 1u);
    EXPECT_EQ(capture.matching({R"("kind": "log")", "mailto:"}).size(), 1u);
}

}  // namespace
