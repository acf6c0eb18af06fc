#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/random/random.h"

namespace {

TEST(RandomTest, ReseedingReplaysTheSameDraws) {
    engine::reseedRandom(2024);
    std::vector<int> first;
    first.reserve(50);
    for (int i = 0; i < 50; ++i) first.push_back(engine::randomInt(1, 4));
    engine::reseedRandom(2024);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(engine::randomInt(1, 4), first[static_cast<std::size_t>(i)]);
}

TEST(RandomTest, IntegersCoverTheWholeClosedRangeAndNothingElse) {
    engine::reseedRandom(1);
    std::array<int, 4> seen{};
    for (int i = 0; i < 4000; ++i) {
        const int value = engine::randomInt(1, 4);
        ASSERT_GE(value, 1);
        ASSERT_LE(value, 4);
        ++seen[static_cast<std::size_t>(value - 1)];
    }
    for (const int count : seen) EXPECT_GT(count, 800);  // about 1000 each
    EXPECT_EQ(engine::randomInt(5, 5), 5);
    EXPECT_EQ(engine::randomInt(5, 2), 5);
}

TEST(RandomTest, ShuffleIsAPermutationDrawnFromTheSharedEngine) {
    engine::reseedRandom(99);
    std::array<int, 4> items{1, 2, 3, 4};
    engine::shuffleUniformly(std::span<int>(items));
    std::array<int, 4> sorted = items;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::array<int, 4>{1, 2, 3, 4}));

    engine::reseedRandom(99);
    std::array<int, 4> again{1, 2, 3, 4};
    engine::shuffleUniformly(std::span<int>(again));
    EXPECT_EQ(again, items);
}

}  // namespace
