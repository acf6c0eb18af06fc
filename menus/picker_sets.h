#pragma once

#include "menus/picker_screen.h"

namespace game {

// The two pickers side by side: what they show, how large, what a tile opens and where they lead
// back to.
extern const PickerSet kLetterPickerSet;
extern const PickerSet kNumberPickerSet;

}  // namespace game
