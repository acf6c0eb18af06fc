#pragma once

#include "app/screen.h"
#include "tracing/tracing_screen.h"

namespace game {

// Tracing a small letter, a to z, drawn 68 design units lower than the capitals, with the guide
// hand showing each stroke.
class AbcdSmall : public Screen<AbcdSmall, TracingScreen> {
  public:
    AbcdSmall();
};

}  // namespace game
