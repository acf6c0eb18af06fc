#pragma once

#include "tracing/data/design_point.h"

namespace tracing {

struct WindowSize {
    float width = 0.0f;
    float height = 0.0f;
};

// Design scaling of one coordinate: x * W / Dx and y * H / Dy, with Dx = 768 on a portrait window
// and 1024 otherwise, Dy = 768 on a landscape window and 1024 otherwise. Computed as (W / Dx) * x
// in float; a coordinate with no exact float value (such as 118.42) is multiplied in double and
// the product rounded to float, so that it lands where the decimal value says.
float designToWindowX(double x, WindowSize window);
float designToWindowY(double y, WindowSize window);
DesignPoint designToWindow(DesignPoint design, WindowSize window);

}  // namespace tracing
