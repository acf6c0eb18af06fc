#pragma once

namespace content::glyphs {

struct Colour {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
};

// The bright colour a stroke fills in with as its dots are taken, by 1-based stroke number. Every
// colour has plenty of red: the dot pictures are hit-tested on their red component.
Colour strokeColour(int stroke);

// A deeper shade of the same colour, for lines and markers drawn on the bright one.
Colour deeper(Colour colour);

}  // namespace content::glyphs
