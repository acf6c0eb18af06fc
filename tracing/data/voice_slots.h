#pragma once

// How long the game lets each spoken clip play before it cuts it or starts the next one, in
// seconds. The content generator fits every voice into its slot; the level complete screen may
// read the letter-name lengths from here as well.

#include <array>

#include "tracing/data/stroke_tables.h"

namespace tracing {

// The letter name of letter n (1 = A) plays this long before "for" starts.
constexpr std::array<float, kLetterCount> kLetterNameSlots{
    0.68f, 0.97f, 0.84f, 1.07f, 0.91f, 0.89f, 1.07f, 1.25f, 1.18f, 0.71f, 1.02f, 1.12f, 0.91f,
    0.97f, 0.86f, 0.99f, 0.91f, 0.84f, 0.84f, 0.97f, 0.91f, 0.91f, 1.33f, 0.68f, 1.07f, 0.84f};
constexpr float kForSlot = 0.81f;
constexpr float kWordSlot = 2.0f;
constexpr float kNumberNameSlot = 3.0f;

}  // namespace tracing
