#include "tracing/data/number_strokes.h"

#include "tracing/data/path_tables.h"
#include "tracing/data/stroke_tables.h"

namespace tracing {

std::span<const DesignPoint> numberStroke(int number, int stroke) {
    if (stroke < 1 || stroke > strokes(GlyphSet::number, number)) return {};
    return tables::numberStrokes[static_cast<std::size_t>(number)][static_cast<std::size_t>(stroke - 1)];
}

}  // namespace tracing
