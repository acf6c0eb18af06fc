#include "bridge/utf8.h"

#include <gtest/gtest.h>

#include "bridge/package_name.h"

namespace game {

namespace {

TEST(Utf8Prefix, KeepsWholeCharactersWithinTheLimit) {
    const std::string ascii(300, 'a');
    EXPECT_EQ(utf8PrefixWithin(ascii, 255).size(), 255u);
    EXPECT_EQ(utf8PrefixWithin("short", 255), "short");

    // 254 ASCII bytes, then a 2-byte character that would straddle the cut.
    const std::string straddling = std::string(254, 'b') + "\xC3\xA9" + "tail";
    EXPECT_EQ(utf8PrefixWithin(straddling, 255), std::string(254, 'b'));
    // A 4-byte character that fits exactly.
    const std::string fitting = std::string(251, 'c') + "\xF0\x9F\x98\x80" + "x";
    EXPECT_EQ(utf8PrefixWithin(fitting, 255), std::string(251, 'c') + "\xF0\x9F\x98\x80");
    // ... and one that does not.
    const std::string cut = std::string(252, 'd') + "\xF0\x9F\x98\x80";
    EXPECT_EQ(utf8PrefixWithin(cut, 255), std::string(252, 'd'));
}

TEST(Utf8FromUtf16, EncodesPairsAndReplacesLoneSurrogates) {
    EXPECT_EQ(utf8FromUtf16(u"com.tolvane.game"), "com.tolvane.game");
    EXPECT_EQ(utf8FromUtf16(u"\u00e9\u4e2d"), "\xC3\xA9\xE4\xB8\xAD");
    EXPECT_EQ(utf8FromUtf16(u"\U0001F600"), "\xF0\x9F\x98\x80");
    const char16_t lone[] = {u'a', 0xD800, u'b', 0xDC00, 0};
    EXPECT_EQ(utf8FromUtf16(lone),
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD");
}

TEST(PackageName, LastNameStaysAndALongOneIsCutAtACharacter) {
    storePackageName("com.first.game");
    storePackageName("com.tolvane.game");
    EXPECT_EQ(packageName(), "com.tolvane.game");

    const std::string longName = std::string(253, 'p') + "\xE2\x82\xAC" + "more";
    storePackageName(longName);
    EXPECT_EQ(packageName(), std::string(253, 'p'));
    storePackageName(std::string(400, 'q'));
    EXPECT_EQ(packageName(), std::string(255, 'q'));
}

}  // namespace

}  // namespace game
