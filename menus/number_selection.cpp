/*
 * Binds the shared picker to the number set.
 */
#include "menus/number_selection.h"

#include "menus/picker_sets.h"

namespace game {

NumberSelection::NumberSelection() : Screen(kNumberPickerSet) {}

}  // namespace game
