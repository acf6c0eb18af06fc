#pragma once

#include "app/screen.h"
#include "menus/picker_screen.h"

namespace game {

// The letter picker: capital letters, opening capital tracing, after capital tracing (whichGame 1);
// small letters, opening small tracing, for any other activity. Its level button and the back key
// lead to the ABC activity menu.
class AbcSelection : public Screen<AbcSelection, PickerScreen> {
  public:
    AbcSelection();
};

}  // namespace game
