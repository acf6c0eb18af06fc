#pragma once

#include <array>

namespace content {

// "A for Apple" ... "Z for Zebra": the word of each letter, as it is spoken, and the emoji that
// pictures it (none where the emoji font has no fitting picture; those are drawn).
struct LetterWord {
    const char* word;
    const char* emoji;
};

constexpr std::array<LetterWord, 26> kLetterWords{{
    {"Apple", "\U0001F34E"},   {"Ball", "\u26BD"},         {"Cat", "\U0001F431"},
    {"Dog", "\U0001F436"},     {"Elephant", "\U0001F418"}, {"Fish", "\U0001F420"},
    {"Grapes", "\U0001F347"},  {"Hen", "\U0001F414"},      {"Ice cream", "\U0001F366"},
    {"Jug", nullptr},          {"Kite", "\U0001FA81"},     {"Lion", "\U0001F981"},
    {"Monkey", "\U0001F435"},  {"Nest", "\U0001FABA"},     {"Orange", "\U0001F34A"},
    {"Peacock", "\U0001F99A"}, {"Queen", "\U0001F478"},    {"Rabbit", "\U0001F430"},
    {"Ship", "\U0001F6A2"},    {"Tiger", "\U0001F42F"},    {"Umbrella", "\u2602\uFE0F"},
    {"Van", "\U0001F690"},     {"Watch", "\u231A"},        {"Xylophone", nullptr},
    {"Yak", "\U0001F9AC"},  // the bison: the shaggy, horned cousin closest to a yak
    {"Zebra", "\U0001F993"},
}};

// The names of the numbers 1 to 20, as they are spoken.
constexpr std::array<const char*, 20> kNumberWords{"one",     "two",       "three",    "four",     "five",
                                                   "six",     "seven",     "eight",    "nine",     "ten",
                                                   "eleven",  "twelve",    "thirteen", "fourteen", "fifteen",
                                                   "sixteen", "seventeen", "eighteen", "nineteen", "twenty"};

}  // namespace content
