#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/sprite.h"
#include "tests/support/game_harness.h"
#include "tracing/data/design_point.h"
#include "tracing/data/stroke_tables.h"
#include "tracing/tracing_screen.h"

namespace game {

// One glyph of one of the three sets.
struct Glyph {
    tracing::GlyphSet set = tracing::GlyphSet::capital;
    int index = 1;
};

// "capital_A", "small_j", "number_18": names for parameterised cases.
std::string glyphName(const Glyph& glyph);

// Every glyph of the three sets: 26 capitals, 26 small letters, 20 numbers.
std::vector<Glyph> allGlyphs();

// A tracing game played headless by a finger that follows the dots.
class TracingPlay {
  public:
    explicit TracingPlay(GameHarness& game) : harness(game) {}

    // Stores the index in whichNumber and runs the tracing screen of the set.
    TracingScreen* open(Glyph glyph);
    TracingScreen* screen() const { return tracingScreen; }

    // Window pixel (top-left origin) of a point of the glyph's stored frame, and of dot n's centre.
    engine::Vec2 pixelOf(tracing::DesignPoint stored) const;
    engine::Vec2 pixelOfDot(int dot) const;

    // Follows the dots in writing order, one touch a stroke moved once a frame. `step` is the
    // finger's move per frame in design units. With `lastDot` the finger lifts before it would
    // take the dot after that one: a dot's picture reaches a little over its neighbours, so
    // the finger stops short of the next dot's coloured part rather than at its centre.
    void follow(int lastDot = 0, float step = 6.0f);
    // Touches down on dot n's centre and lifts again.
    void tapDot(int dot);

    // Whether a point of the screen lies on the coloured part of dot n's picture.
    bool isOnDot(engine::Vec2 point, int dot) const;
    // The dot that is due after a touch at the point when `due` is due: every consecutive dot
    // whose picture lies under the finger is taken.
    int dueAfterTouch(engine::Vec2 point, int due) const;
    // The screen point of dot n's centre.
    engine::Vec2 centreOfDot(int dot) const;

    // The dot and stroke pictures of the running glyph, by 1-based number.
    engine::Sprite* dot(int n) const;
    engine::Sprite* stroke(int k) const;
    engine::Sprite* hand() const;

    // How often the effect was started so far.
    std::size_t plays(std::string_view file) const;
    std::size_t praises() const;
    // Start times of the effect, in virtual seconds.
    std::vector<double> playTimes(std::string_view file) const;

  private:
    GameHarness& harness;
    Glyph current;
    TracingScreen* tracingScreen = nullptr;
};

}  // namespace game
