#pragma once

#include <cairo.h>

#include "content/draw/palette.h"

namespace content {

// The symbols on the buttons. Each is drawn in one colour, in a box of the given size centred at
// (cx, cy), with a soft darker copy underneath so it stands out on any button colour.
enum class Icon {
    Gear,
    House,
    ArrowLeft,
    ArrowRight,
    Retry,
    Grid,
    Cross,
    Play,
    Gamepad,
    Star,
    Share,
    Note,
    Speaker,
    Tick,
    Padlock,
};

void drawIcon(cairo_t* cr, Icon icon, double cx, double cy, double size, const Rgba& color = colors::white);

// The sound waves beside a speaker, or the red slash of a switched-off sound or music button.
void drawSoundWaves(cairo_t* cr, double cx, double cy, double size, const Rgba& color = colors::white);
void drawOffSlash(cairo_t* cr, double cx, double cy, double size);

}  // namespace content
