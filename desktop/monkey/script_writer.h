#pragma once

#include <string>

#include "desktop/script.h"

namespace desktop {

// The script line that reads back as `action` (without a line end). Coordinates and seconds are
// written with as many digits as reading them back to the same values takes. File names are
// written as they stand: one read from a script never holds a line end or '#', nor starts or ends
// with a blank.
std::string scriptLine(const ScriptAction& action);

// The whole script, one line a command.
std::string scriptText(const Script& script);

}  // namespace desktop
