#include "menus/abc_selection.h"

#include "menus/picker_sets.h"

AbcSelection::AbcSelection() : Screen(kLetterPickerSet) {}
