#pragma once

#include <string>

#include "engine/core/geometry.h"
#include "engine/core/sprite.h"

// What the menus and pickers share: pictures placed by the design frame, buttons hit-tested by
// their bounding box with the standard feedback, and the switch of the background music.

// A picture at design point (x, y), tag 0, at design scale. Null when it cannot be loaded.
engine::Sprite* placeAtDesignScale(engine::Node* parent, std::string picture, double x, double y,
                                   int zOrder = 0);
// A full-window picture at design point (x, y), tag 0, z-order 0, with the stretch scale.
engine::Sprite* placeStretched(engine::Node* parent, std::string picture, double x, double y);

// Whether the button's bounding box (in its parent's space) holds the point; a button whose
// picture was missing is never hit.
bool isButtonHit(const engine::Node* button, engine::Vec2 point);

// The standard feedback of a tapped button: its pulse, then the click.
void playButtonFeedback(engine::Node* button);

// Stops the background music and starts the track, looping, from its beginning. The volume is
// left as it is: it says whether the music is heard.
void switchMusicTo(const char* track);
