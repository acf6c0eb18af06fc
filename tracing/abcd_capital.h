#pragma once

#include "app/screen.h"
#include "tracing/tracing_screen.h"

namespace game {

// Tracing a capital letter, A to Z, with the guide hand showing each stroke.
class AbcdCapital : public Screen<AbcdCapital, TracingScreen> {
  public:
    AbcdCapital();
};

}  // namespace game
