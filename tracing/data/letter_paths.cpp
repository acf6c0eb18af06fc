// Written by tracing/data/design/glyph_design; edit the design, not this file.
#include "tracing/data/path_tables.h"

namespace tracing::tables {
namespace {

constexpr DesignPoint capitalA1[] = {{568, 512}, {408, 147}};
constexpr DesignPoint capitalA2[] = {{598, 542}, {748, 148}};
constexpr DesignPoint capitalA3[] = {{485, 238}, {700, 242}};
constexpr DesignPoint capitalB1[] = {{427, 527}, {427, 123}};
constexpr DesignPoint capitalB2[] = {{474, 498}, {465, 505}, {458, 512}, {453, 514}, {459, 519}, {482, 518},
                                     {512, 517}, {557, 518}, {586, 520}, {618, 519}, {655, 512}, {676, 503},
                                     {691, 492}, {697, 474}, {695, 439}, {696, 423}, {690, 410}, {666, 388},
                                     {641, 372}, {630, 366}, {609, 357}, {584, 354}, {563, 355}, {537, 355},
                                     {515, 351}, {496, 349}, {475, 345}, {468, 344}};
constexpr DesignPoint capitalB3[] = {{478, 321}, {486, 323}, {496, 327}, {511, 328}, {524, 328}, {568, 325},
                                     {592, 324}, {610, 324}, {647, 314}, {678, 305}, {690, 299}, {711, 284},
                                     {724, 267}, {728, 238}, {729, 224}, {729, 215}, {723, 199}, {712, 182},
                                     {698, 160}, {675, 151}, {638, 146}, {601, 134}, {552, 131}, {515, 131},
                                     {478, 131}, {451, 130}, {438, 128}};
constexpr DesignPoint smallI1[] = {{585, 381}, {585, 168}};
constexpr DesignPoint smallI2[] = {{582, 494}};

}  // namespace

const std::array<LetterStrokes, 27> capitalGuidePaths = {{
    {},
    {capitalA1, capitalA2, capitalA3},
    {capitalB1, capitalB2, capitalB3},
}};

const std::array<LetterStrokes, 27> smallGuidePaths = {{
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {smallI1, smallI2},
}};

}  // namespace tracing::tables
