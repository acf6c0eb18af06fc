#pragma once

#include <string>

#include "engine/core/color.h"
#include "engine/core/scene.h"
#include "engine/core/sprite.h"
#include "engine/text/label.h"

namespace game {

// The look the grown-ups' gate and page share: the menu's background, a light panel to read on,
// dark text in the system font and plain coloured shapes. They are laid out in a 1024 x 768
// frame scaled uniformly to the largest that fits the window and centred in it: a grid of tiles
// and a keypad keep their shape on every window from 4:3 to 21:9, where the rest of the game
// spreads its design frame over the window's width.
namespace grownUpLook {

inline constexpr engine::Color4B kInk{38, 44, 86, 255};
inline constexpr engine::Color4B kSoftInk{90, 96, 130, 255};
inline constexpr engine::Color4B kPaper{255, 255, 255, 232};
inline constexpr engine::Color4B kKey{72, 132, 222, 255};
inline constexpr engine::Color4B kWhite{255, 255, 255, 255};
inline constexpr engine::Color4B kWarning{214, 72, 64, 255};

}  // namespace grownUpLook

// The window point of frame point (x, y), and the frame's scale.
engine::Vec2 framePoint(double x, double y);
float frameScale();

// The menu's background, stretched over the window, with the light panel on it (centred on
// frame point (x, y), width x height frame units).
void placeGrownUpBackground(engine::Node* screen, double x, double y, double width, double height);

// A label whose middle (or left end, or right end, by the alignment) is at frame point (x, y);
// the font size is in frame units. Null (and a log line) when the font cannot be used.
engine::Label* addText(engine::Node* parent, const std::string& text, double x, double y, float fontSize,
                       engine::Color4B colour,
                       engine::TextHAlignment alignment = engine::TextHAlignment::Center);

// A rectangle of one colour centred on frame point (x, y), width x height frame units at frame
// scale. Null when it cannot be made.
engine::ColorLayer* addBox(engine::Node* parent, double x, double y, double width, double height,
                           engine::Color4B colour, int zOrder = 0);

// A label in the middle of a box, in the box's own space.
engine::Label* addTextOnBox(engine::ColorLayer* box, const std::string& text, float fontSize,
                            engine::Color4B colour);

// The back button in the top-left corner, where every menu has its way back.
engine::Sprite* placeBackButton(engine::Node* screen);

}  // namespace game
