#pragma once

#include "engine/core/geometry.h"

namespace game {

// Every layout is written in a 1024 x 768 landscape design frame and mapped onto the real window
// by these functions. They read the window size from the director at each call. A portrait
// window takes the frame as 768 x 1024, a square one as 1024 x 1024.
//
// Coordinates are taken as double so that a design coordinate with no exact float value (such
// as 118.42) is multiplied in double precision and only the product is rounded to float.

// The window position of design point (x, y).
engine::Vec2 designPoint(double x, double y);
engine::Vec2 designPoint(double x, double y, engine::Size window);

// The uniform scale of a picture "at design scale": window height over the frame height.
float designScale();
float designScale(engine::Size window);

// The two scales that make a full-window 1024 x 768 picture fill the window exactly.
engine::Vec2 stretchScale();
engine::Vec2 stretchScale(engine::Size window);

// factor x the design scale, multiplied in double and rounded to float (a pulse to 1.1 x s).
float designScaleTimes(double factor);

}  // namespace game
