/*
 * Builds the letter picker by handing its set to the shared picker.
 */
#include "menus/abc_selection.h"

#include "menus/picker_sets.h"

namespace game {

AbcSelection::AbcSelection() : Screen(kLetterPickerSet) {}

}  // namespace game
