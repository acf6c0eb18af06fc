#include "content/tools/name_patterns.h"

#include <gtest/gtest.h>

namespace content::tools {
namespace {

TEST(NamePatterns, MatchStarsAgainstWholeNames) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    for (const Case& c :
         {Case{"line_1_2_*", "line_1_2_3.png", true}, Case{"line_1_2_*", "line_11_2_3.png", false},
          Case{"*_2_1.png", "character_3_2_1.png", true}, Case{"*_2_1.png", "character_3_2_10.png", false},
          Case{"a*b*c", "abbbc", true}, Case{"a*b*c", "abcb", false}, Case{"*", "", true},
          Case{"bg.png", "bg.png", true}}) {
        EXPECT_EQ(matchesPattern(c.pattern, c.name), c.matches) << c.pattern << " / " << c.name;
    }
}

TEST(NamePatterns, ExpandInCountingOrder) {
    const std::vector<std::string> names{"dot_10.png", "dot_2.png", "dot_1.png", "line_1.png", "dot_02b.png"};
    EXPECT_EQ(expandPattern("dot_*", names),
              (std::vector<std::string>{"dot_1.png", "dot_2.png", "dot_02b.png", "dot_10.png"}));
    EXPECT_EQ(expandPattern("missing.png", names), std::vector<std::string>{"missing.png"});
    EXPECT_TRUE(expandPattern("none_*", names).empty());
}

}  // namespace
}  // namespace content::tools
