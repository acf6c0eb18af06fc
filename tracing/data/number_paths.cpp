// Written by tracing/data/design/glyph_design; edit the design, not this file.
#include "tracing/data/path_tables.h"

namespace tracing::tables {

const std::array<NumberStrokes, 21> numberStrokes = {};

}  // namespace tracing::tables
