/*
 * Plays a tracing screen by sending touches through the harness and reads the outcome from the
 * screen, its sprites and the trace. open() comes first: it sets the glyph and the screen that the
 * touch, dot and stroke methods work from. Stored design points become screen points for collision
 * checks, and window pixels for touches. follow() predicts with dueAfterTouch() what each finger
 * position would take, so that it can stop before a given dot.
 */
#include "tests/tracing/tracing_play.h"

#include <span>

#include "app/game_state.h"
#include "toolkit/pixel_collision.h"
#include "tracing/abcd_capital.h"
#include "tracing/abcd_small.h"
#include "tracing/data/dot_layout.h"
#include "tracing/file_names.h"
#include "tracing/number_traceing.h"
#include "tracing/tools/finger_path.h"

namespace game {

using tracing::GlyphSet;

// Indices start at 1, so small letter 10 is 'a' + 10 - 1 = 'j'. Numbers leave the switch for the
// return at the end.
std::string glyphName(const Glyph& glyph) {
    switch (glyph.set) {
        case GlyphSet::capital:
            return std::string("capital_") + static_cast<char>('A' + glyph.index - 1);
        case GlyphSet::small:
            return std::string("small_") + static_cast<char>('a' + glyph.index - 1);
        case GlyphSet::number:
            break;
    }
    return "number_" + std::to_string(glyph.index);
}

std::vector<Glyph> allGlyphs() {
    std::vector<Glyph> glyphs;
    for (GlyphSet set : {GlyphSet::capital, GlyphSet::small, GlyphSet::number}) {
        for (int index = 1; index <= tracing::glyphCount(set); ++index) glyphs.push_back({set, index});
    }
    return glyphs;
}

TracingScreen* TracingPlay::open(Glyph glyph) {
    current = glyph;
    // Set before the screen is run, because the number screen picks its glyph from it. That screen
    // wraps 23 to 3 while current would keep 23, so pass an index within the set.
    whichNumber = glyph.index;
    switch (glyph.set) {
        case GlyphSet::capital:
            tracingScreen = harness.runScreen<AbcdCapital>();
            break;
        case GlyphSet::small:
            tracingScreen = harness.runScreen<AbcdSmall>();
            break;
        case GlyphSet::number:
            tracingScreen = harness.runScreen<numberTraceing>();
            break;
    }
    return tracingScreen;
}

engine::Vec2 TracingPlay::pixelOf(tracing::DesignPoint stored) const {
    return harness.windowPixel(tracingScreen->windowPointOf(stored));
}

// A screen point, as isOnDot() needs; touches need pixelOfDot() instead.
engine::Vec2 TracingPlay::centreOfDot(int dot) const {
    return tracingScreen->windowPointOf(tracing::dotPoint(current.set, current.index, dot));
}

engine::Vec2 TracingPlay::pixelOfDot(int dot) const {
    return harness.windowPixel(centreOfDot(dot));
}

bool TracingPlay::isOnDot(engine::Vec2 point, int dot) const {
    // The parameter hides the method of the same name, hence this->. A missing picture counts as
    // not touched.
    engine::Sprite* picture = this->dot(dot);
    return picture && PixelCollision::getInstance()->collidesWithPoint(picture, point);
}

// Sends no touch, only predicts. With dot 4 due, a point on dots 4 and 5 but not 6 gives 6; a
// point on 4 and 6 but not 5 gives 5. A point off the due dot returns due unchanged, and past the
// last dot the result is the dot count plus 1.
int TracingPlay::dueAfterTouch(engine::Vec2 point, int due) const {
    const int dots = tracing::dotCount(current.set, current.index);
    while (due <= dots && isOnDot(point, due)) ++due;
    return due;
}

// Can be called again to go further: the due dot is read from the screen for each stroke, so
// strokes already taken are skipped and a half-drawn one is resumed. After follow(10) on capital
// A, the next call skips stroke 1.
void TracingPlay::follow(int lastDot, float step) {
    const int dots = tracing::dotCount(current.set, current.index);
    const int through = lastDot > 0 ? lastDot : dots;
    const auto dueAfter = [&](tracing::DesignPoint at) {
        return dueAfterTouch(tracingScreen->windowPointOf(at), tracingScreen->getNextDot());
    };
    for (const tracing::FingerStroke& touch : tracing::fingerStrokes(current.set, current.index, step)) {
        const int due = tracingScreen->getNextDot();
        if (due > through) return;
        const tracing::DotRange range = tracing::dotsOfStroke(current.set, current.index, touch.stroke);
        if (range.last < due) continue;  // traced before
        // Trimming only narrows this view and leaves at least one point, so front() stays valid
        // below.
        std::span<const tracing::DesignPoint> path = touch.points;
        // A stroke begun before: the finger comes back where it left off.
        while (due > range.first && path.size() > 1 && dueAfter(path.front()) == due) path = path.subspan(1);
        // After follow(3) has taken dot 3, dot 4 is due; a point on dot 4 would make 5 due, which
        // is more than 3 + 1, so the finger must not go there. When every dot is wanted, nothing
        // overshoots.
        const auto overshoots = [&](tracing::DesignPoint at) {
            return through < dots && dueAfter(at) > through + 1;
        };
        // Checked before touchDown, since putting the finger down can already take a dot.
        if (overshoots(path.front())) return;
        engine::Vec2 at = pixelOf(path.front());
        harness.touchDown(at.x, at.y);
        for (std::size_t i = 1; i < path.size() && !overshoots(path[i]); ++i) {
            at = pixelOf(path[i]);
            harness.touchMove(at.x, at.y);
        }
        // Lifts at the last point actually reached, not at the one that would overshoot. A path of
        // one point is just down and up.
        harness.touchUp(at.x, at.y);
    }
}

void TracingPlay::tapDot(int dot) {
    const engine::Vec2 at = pixelOfDot(dot);
    harness.tap(at.x, at.y);
}

// Found by the file name built from the screen's own pattern, the glyph index and n, so it works
// for all three sets.
engine::Sprite* TracingPlay::dot(int n) const {
    return harness.spriteWithTexture(
        numberedFileName(tracingScreen->getTracingSet().dotPattern, current.index, n));
}

engine::Sprite* TracingPlay::stroke(int k) const {
    return harness.spriteWithTexture(
        numberedFileName(tracingScreen->getTracingSet().strokePattern, current.index, k));
}

engine::Sprite* TracingPlay::hand() const {
    return harness.spriteWithTexture("hand.png");
}

std::size_t TracingPlay::plays(std::string_view file) const {
    return harness.trace().count("effect", {{"op", "play"}, {"file", file}});
}

// Sums over the four praise files, so a test can expect one praise without knowing which was
// played. A new praise file has to be added here to be counted.
std::size_t TracingPlay::praises() const {
    std::size_t count = 0;
    for (std::string_view praise : {"Excellent.mp3", "GOOD_JOB.mp3", "Well_Done.mp3", "very good.mp3"}) {
        count += plays(praise);
    }
    return count;
}

// Uses the same filter as plays(), with one time for each recorded start, in the order the trace
// returns them.
std::vector<double> TracingPlay::playTimes(std::string_view file) const {
    std::vector<double> times;
    for (const TraceLine& line : harness.trace().find("effect", {{"op", "play"}, {"file", file}})) {
        times.push_back(line.t);
    }
    return times;
}

}  // namespace game
