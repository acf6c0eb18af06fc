#include "menus/number_selection.h"

#include "menus/picker_sets.h"

NumberSelection::NumberSelection() : Screen(kNumberPickerSet) {}
