// The sequence game's train. The game puts wheels, platforms, smoke and the wagons' pictures on
// "train.png" in its own pixels from its bottom-left corner, so the drawing follows those places:
// chimney top (109.5, 229), engine wheels on y 20.5, wagon wheels on y 14.5, wagon decks at y 87
// under x 446, 617, 786, 956. The track puts the rails where the wheels touch down.

#include <array>
#include <cmath>
#include <numbers>

#include "content/draw/shapes.h"
#include "content/pictures/pictures.h"

namespace content {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kTrainW = 1040;
constexpr int kTrainH = 260;
constexpr double kDeckY = 87;
constexpr double kChimneyTop = 229;
constexpr double kChimneyX = 109.5;
constexpr double kWagonHalfWidth = 72;
// Centres of the wagons: halfway between their wheel pairs.
constexpr std::array<double, 4> kWagonX{442.5, 612.5, 782.5, 953.5};

constexpr int kEngineWheel = 54;  // on y 20.5: its bottom meets the rail
constexpr int kWagonWheel = 44;   // on y 14.5: likewise

void ink(cairo_t* cr, const Rgba& fill, double width = 4) {
    setColor(cr, fill);
    cairo_fill_preserve(cr);
    setColor(cr, colors::ink);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// Rectangles and points below are in train points, y up; this turns them into Cairo's.
struct TrainSpace {
    const Canvas& canvas;
    void rect(cairo_t* cr, double x0, double y0, double x1, double y1, double radius) const {
        roundedRect(cr, x0, canvas.fromBottom(y1), x1 - x0, y1 - y0, radius);
    }
    double y(double trainY) const { return canvas.fromBottom(trainY); }
};

void engine(cairo_t* cr, const TrainSpace& t) {
    const Rgba body = colors::coral, trim = colors::gold, cab = colors::blue;
    // Frame and buffer beam.
    t.rect(cr, 26, 26, 322, 48, 6);
    ink(cr, colors::ink.lighter(0.25));
    // Cow-catcher.
    cairo_move_to(cr, 6, t.y(22));
    cairo_line_to(cr, 40, t.y(22));
    cairo_line_to(cr, 40, t.y(58));
    cairo_close_path(cr);
    ink(cr, trim);
    // Chimney: a funnel that widens to its cap, whose top is the smoke's source.
    cairo_move_to(cr, kChimneyX - 13, t.y(126));
    cairo_line_to(cr, kChimneyX - 21, t.y(212));
    cairo_line_to(cr, kChimneyX + 21, t.y(212));
    cairo_line_to(cr, kChimneyX + 13, t.y(126));
    cairo_close_path(cr);
    ink(cr, colors::ink.lighter(0.35));
    t.rect(cr, kChimneyX - 26, 210, kChimneyX + 26, kChimneyTop, 6);
    ink(cr, trim);
    // Boiler with its round front, bands and dome.
    t.rect(cr, 40, 46, 232, 136, 40);
    cairo_save(cr);
    setVerticalGradient(cr, t.y(136), t.y(46), body.lighter(0.25), body.darker(0.1));
    cairo_fill_preserve(cr);
    setColor(cr, colors::ink);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_restore(cr);
    for (double x : {150.0, 196.0}) {
        t.rect(cr, x, 47, x + 9, 135, 3);
        ink(cr, trim, 3);
    }
    t.rect(cr, 160, 132, 190, 154, 12);
    ink(cr, trim);
    circle(cr, 40, t.y(96), 26);
    ink(cr, body.darker(0.2));
    circle(cr, 40, t.y(96), 11);
    ink(cr, colors::sun);
    // Cab with window and roof.
    t.rect(cr, 228, 46, 322, 198, 10);
    cairo_save(cr);
    setVerticalGradient(cr, t.y(198), t.y(46), cab.lighter(0.2), cab.darker(0.1));
    cairo_fill_preserve(cr);
    setColor(cr, colors::ink);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_restore(cr);
    t.rect(cr, 248, 122, 302, 178, 10);
    ink(cr, colors::skyLight);
    t.rect(cr, 214, 194, 334, 214, 8);
    ink(cr, colors::violet.darker(0.2));
    // Coupling to the first wagon.
    t.rect(cr, 318, 36, kWagonX[0] - kWagonHalfWidth + 4, 46, 4);
    ink(cr, colors::ink.lighter(0.3), 3);
}

void wagon(cairo_t* cr, const TrainSpace& t, double cx, const Rgba& color, bool coupling) {
    const double x0 = cx - kWagonHalfWidth, x1 = cx + kWagonHalfWidth;
    if (coupling) {
        t.rect(cr, x1 - 4, 36, x1 + 30, 46, 4);
        ink(cr, colors::ink.lighter(0.3), 3);
    }
    // Side panel with rivets.
    t.rect(cr, x0 + 6, 28, x1 - 6, 74, 8);
    cairo_save(cr);
    setVerticalGradient(cr, t.y(74), t.y(28), color.lighter(0.2), color.darker(0.1));
    cairo_fill_preserve(cr);
    setColor(cr, colors::ink);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_restore(cr);
    for (double x = x0 + 20; x < x1 - 10; x += 26) {
        circle(cr, x, t.y(64), 3);
        setColor(cr, colors::white.withAlpha(0.8));
        cairo_fill(cr);
    }
    // The deck the picture stands on; its top is at y 87.
    t.rect(cr, x0, 72, x1, kDeckY, 5);
    ink(cr, colors::wood);
    for (double x = x0 + 24; x < x1; x += 24) {
        cairo_move_to(cr, x, t.y(74));
        cairo_line_to(cr, x, t.y(85));
    }
    setColor(cr, colors::wood.darker(0.3));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void train(Canvas& c) {
    cairo_t* cr = c.cr();
    const TrainSpace t{c};
    constexpr std::array<Rgba, 4> kWagonColors{colors::green, colors::violet, colors::orange, colors::teal};
    for (std::size_t i = 0; i < kWagonX.size(); ++i)
        wagon(cr, t, kWagonX[i], kWagonColors[i], i + 1 < kWagonX.size());
    engine(cr, t);
}

// A wheel with a dark tyre, a coloured rim and spokes that show it turning.
void wheel(Canvas& c, int spokes, const Rgba& rim) {
    cairo_t* cr = c.cr();
    const double r = c.width() / 2.0, cx = r, cy = r;
    circle(cr, cx, cy, r - 2);
    setColor(cr, colors::ink);
    cairo_fill(cr);
    circle(cr, cx, cy, r * 0.78);
    setColor(cr, rim);
    cairo_fill(cr);
    circle(cr, cx, cy, r * 0.62);
    setColor(cr, rim.lighter(0.55));
    cairo_fill(cr);
    for (int i = 0; i < spokes; ++i) {
        const double a = i * 2 * kPi / spokes;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + r * 0.7 * std::cos(a), cy + r * 0.7 * std::sin(a));
    }
    setColor(cr, rim.darker(0.2));
    cairo_set_line_width(cr, std::max(3.0, r * 0.16));
    cairo_stroke(cr);
    circle(cr, cx, cy, r * 0.22);
    ink(cr, colors::gold, 2);
    // A white mark on the tyre makes the turning easy to follow.
    circle(cr, cx, cy - r * 0.88, r * 0.08);
    setColor(cr, colors::white.withAlpha(0.85));
    cairo_fill(cr);
}

// The rod over a pair of wheels, with a bolt on each axle (the axles lie boltSpacing apart).
void rod(Canvas& c, double boltSpacing) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    roundedRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2);
    cairo_save(cr);
    setVerticalGradient(cr, 2, h - 2, hex(0xC9CCE0), hex(0x7E82A0));
    cairo_fill_preserve(cr);
    setColor(cr, colors::ink);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_restore(cr);
    for (double side : {-0.5, 0.5}) {
        circle(cr, w / 2 + side * boltSpacing, h / 2, h * 0.26);
        ink(cr, colors::gold, 2);
    }
}

// Sleepers, ballast and the rail, whose top is 13 above the bottom edge (where the wheels touch
// down). The game draws it at the design scale, centred: it is wide enough to run from edge to
// edge of the window, so that the train drives in on rails.
void track(Canvas& c) {
    cairo_t* cr = c.cr();
    const double railTop = c.fromBottom(13);
    cairo_rectangle(cr, 0, railTop + 7, c.width(), c.height() - railTop - 7);
    setVerticalGradient(cr, railTop + 7, c.height(), hex(0xB9A78E), hex(0x9A8468));
    cairo_fill(cr);
    Scatter scatter(7);
    for (int i = 0; i < c.width() / 4; ++i) {
        circle(cr, scatter.between(0, c.width()), scatter.between(railTop + 9, c.height()),
               scatter.between(1, 2.4));
        setColor(cr, hex(0x7C6A55, 0.6));
        cairo_fill(cr);
    }
    for (double x = 8; x < c.width(); x += 42) {
        roundedRect(cr, x, railTop + 3, 26, 10, 3);
        ink(cr, colors::wood.darker(0.15), 2);
    }
    cairo_rectangle(cr, -4, railTop, c.width() + 8, 7);
    cairo_save(cr);
    setVerticalGradient(cr, railTop, railTop + 7, hex(0xE4E6F2), hex(0x8A8EAA));
    cairo_fill_preserve(cr);
    setColor(cr, colors::ink.lighter(0.2));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace

void addTrainJobs(JobList& jobs, const PackContext& context) {
    jobs.push_back(pictureJob(context, "train", "train.png", kTrainW, kTrainH, train));
    jobs.push_back(pictureJob(context, "train", "wheel_1.png", kEngineWheel, kEngineWheel,
                              [](Canvas& c) { wheel(c, 8, colors::red); }));
    jobs.push_back(pictureJob(context, "train", "wheel_2.png", kWagonWheel, kWagonWheel,
                              [](Canvas& c) { wheel(c, 6, colors::blue); }));
    jobs.push_back(pictureJob(context, "train", "plat.png", 80, 18, [](Canvas& c) { rod(c, 54); }));
    jobs.push_back(pictureJob(context, "train", "plat_2.png", 86, 16, [](Canvas& c) { rod(c, 63); }));
    jobs.push_back(pictureJob(context, "train", "train_pata.png", kEdgeToEdgeWidth, 60, track));
}

}  // namespace content
