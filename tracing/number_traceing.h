#pragma once

#include "app/screen.h"
#include "tracing/tracing_screen.h"

namespace game {

// Tracing a number, 1 to 20: every stroke shows from the start and no guide hand is seen.
class numberTraceing : public Screen<numberTraceing, TracingScreen> {
  public:
    numberTraceing();
};

}  // namespace game
