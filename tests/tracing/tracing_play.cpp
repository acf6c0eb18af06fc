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
    glyph_ = glyph;
    whichNumber = glyph.index;
    switch (glyph.set) {
        case GlyphSet::capital:
            screen_ = game_.runScreen<AbcdCapital>();
            break;
        case GlyphSet::small:
            screen_ = game_.runScreen<AbcdSmall>();
            break;
        case GlyphSet::number:
            screen_ = game_.runScreen<numberTraceing>();
            break;
    }
    return screen_;
}

engine::Vec2 TracingPlay::pixelOf(tracing::DesignPoint stored) const {
    return game_.windowPixel(screen_->windowPointOf(stored));
}

engine::Vec2 TracingPlay::centreOfDot(int dot) const {
    return screen_->windowPointOf(tracing::dotPoint(glyph_.set, glyph_.index, dot));
}

engine::Vec2 TracingPlay::pixelOfDot(int dot) const {
    return game_.windowPixel(centreOfDot(dot));
}

bool TracingPlay::isOnDot(engine::Vec2 point, int dot) const {
    engine::Sprite* picture = this->dot(dot);
    return picture && PixelCollision::getInstance()->collidesWithPoint(picture, point);
}

int TracingPlay::dueAfterTouch(engine::Vec2 point, int due) const {
    const int dots = tracing::dotCount(glyph_.set, glyph_.index);
    while (due <= dots && isOnDot(point, due)) ++due;
    return due;
}

void TracingPlay::follow(int lastDot, float step) {
    const int dots = tracing::dotCount(glyph_.set, glyph_.index);
    const int through = lastDot > 0 ? lastDot : dots;
    const auto dueAfter = [&](tracing::DesignPoint at) {
        return dueAfterTouch(screen_->windowPointOf(at), screen_->getNextDot());
    };
    for (const tracing::FingerStroke& touch : tracing::fingerStrokes(glyph_.set, glyph_.index, step)) {
        const int due = screen_->getNextDot();
        if (due > through) return;
        const tracing::DotRange range = tracing::dotsOfStroke(glyph_.set, glyph_.index, touch.stroke);
        if (range.last < due) continue;  // traced before
        std::span<const tracing::DesignPoint> path = touch.points;
        // A stroke begun before: the finger comes back where it left off.
        while (due > range.first && path.size() > 1 && dueAfter(path.front()) == due) path = path.subspan(1);
        const auto overshoots = [&](tracing::DesignPoint at) {
            return through < dots && dueAfter(at) > through + 1;
        };
        if (overshoots(path.front())) return;
        engine::Vec2 at = pixelOf(path.front());
        game_.touchDown(at.x, at.y);
        for (std::size_t i = 1; i < path.size() && !overshoots(path[i]); ++i) {
            at = pixelOf(path[i]);
            game_.touchMove(at.x, at.y);
        }
        game_.touchUp(at.x, at.y);
    }
}

void TracingPlay::tapDot(int dot) {
    const engine::Vec2 at = pixelOfDot(dot);
    game_.tap(at.x, at.y);
}

engine::Sprite* TracingPlay::dot(int n) const {
    return game_.spriteWithTexture(numberedFileName(screen_->getTracingSet().dotPattern, glyph_.index, n));
}

engine::Sprite* TracingPlay::stroke(int k) const {
    return game_.spriteWithTexture(numberedFileName(screen_->getTracingSet().strokePattern, glyph_.index, k));
}

engine::Sprite* TracingPlay::hand() const {
    return game_.spriteWithTexture("hand.png");
}

std::size_t TracingPlay::plays(std::string_view file) const {
    return game_.trace().count("effect", {{"op", "play"}, {"file", file}});
}

std::size_t TracingPlay::praises() const {
    std::size_t count = 0;
    for (std::string_view praise : {"Excellent.mp3", "GOOD_JOB.mp3", "Well_Done.mp3", "very good.mp3"}) {
        count += plays(praise);
    }
    return count;
}

std::vector<double> TracingPlay::playTimes(std::string_view file) const {
    std::vector<double> times;
    for (const TraceLine& line : game_.trace().find("effect", {{"op", "play"}, {"file", file}})) {
        times.push_back(line.t);
    }
    return times;
}

}  // namespace game
