#pragma once

#include "app/screen.h"
#include "menus/picker_screen.h"

namespace game {

// The number picker: 1 to 20, opening number tracing. Its level button and the back key lead to
// the 123 activity menu.
class NumberSelection : public Screen<NumberSelection, PickerScreen> {
  public:
    NumberSelection();
};

}  // namespace game
