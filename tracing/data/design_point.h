#pragma once

namespace tracing {

// A point in the 1024 x 768 design frame (origin bottom left, y up), or, after design scaling,
// in window pixels. Kept free of the engine so that the content generator and tools can use the
// glyph data without it.
struct DesignPoint {
    float x = 0.0f;
    float y = 0.0f;

    friend bool operator==(const DesignPoint&, const DesignPoint&) = default;
};

}  // namespace tracing
