// The full-window backgrounds and veils (1024 x 768, stretched to the window by the game).

#include <cmath>
#include <numbers>
#include <string>

#include "content/draw/fonts.h"
#include "content/draw/shapes.h"
#include "content/pictures/pictures.h"

namespace content {
namespace {

constexpr int kW = 1024;
constexpr int kH = 768;
constexpr double kPi = std::numbers::pi;

void sky(cairo_t* cr, const Rgba& top, const Rgba& bottom) {
    setVerticalGradient(cr, 0, kH, top, bottom);
    cairo_paint(cr);
}

// A rolling hill across the whole width: its top waves around y (from the top edge) and it is
// filled down to the bottom edge.
void hill(cairo_t* cr, double y, double amplitude, double wavelength, double phase, const Rgba& color,
          int width = kW) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, kH);
    for (int x = 0; x <= width; x += 4)
        cairo_line_to(cr, x, y - amplitude * std::sin(2 * kPi * (x / wavelength + phase)));
    cairo_line_to(cr, width, kH);
    cairo_close_path(cr);
    setVerticalGradient(cr, y - amplitude, kH, color.lighter(0.1), color.darker(0.08));
    cairo_fill(cr);
}

void sunWithRays(cairo_t* cr, double cx, double cy, double radius, double rayAlpha) {
    SavedState saved(cr);
    cairo_translate(cr, cx, cy);
    constexpr int kRays = 14;
    for (int i = 0; i < kRays; ++i) {
        const double a = i * 2 * kPi / kRays;
        cairo_move_to(cr, 0, 0);
        cairo_arc(cr, 0, 0, radius * 3.2, a - 0.09, a + 0.09);
        cairo_close_path(cr);
    }
    setRadialGradient(cr, 0, 0, radius * 3.2, colors::sun.withAlpha(rayAlpha), colors::sun.withAlpha(0));
    cairo_fill(cr);
    setRadialGradient(cr, 0, 0, radius * 1.6, colors::sun.withAlpha(0.5), colors::sun.withAlpha(0));
    circle(cr, 0, 0, radius * 1.6);
    cairo_fill(cr);
    circle(cr, 0, 0, radius);
    setRadialGradient(cr, -radius * 0.3, -radius * 0.3, radius * 1.3, hex(0xFFF3A8), colors::sun);
    cairo_fill(cr);
}

void clouds(cairo_t* cr, Scatter& scatter, int count, double yMin, double yMax, double alpha) {
    for (int i = 0; i < count; ++i) {
        const double x = (i + scatter.between(0.15, 0.85)) * kW / count;
        cloud(cr, x, scatter.between(yMin, yMax), scatter.between(110, 180));
        setColor(cr, colors::white.withAlpha(alpha));
        cairo_fill(cr);
    }
}

void flowers(cairo_t* cr, Scatter& scatter, int count, double yMin, double yMax, int width = kW) {
    for (int i = 0; i < count; ++i) {
        const double x = scatter.between(10, width - 10), y = scatter.between(yMin, yMax);
        const double r = scatter.between(4, 7);
        const Rgba petal = tileColors[scatter.index(tileColors.size())].lighter(0.25);
        for (int p = 0; p < 5; ++p) {
            const double a = p * 2 * kPi / 5;
            circle(cr, x + r * std::cos(a), y + r * std::sin(a), r * 0.75);
        }
        setColor(cr, petal);
        cairo_fill(cr);
        circle(cr, x, y, r * 0.55);
        setColor(cr, colors::sun);
        cairo_fill(cr);
    }
}

// Faint letters or digits on a loose grid down both sides, leaving the middle, where the glyph
// is traced, calm and empty, and the corners free for the buttons.
void edgeGlyphs(cairo_t* cr, const FontLibrary& fonts, Scatter& scatter, const std::string& alphabet,
                double alpha) {
    constexpr double kCell = 92;
    for (double left : {14.0, 14.0 + kCell, 14.0 + 2 * kCell, kW - 14.0 - 2 * kCell, kW - 14.0 - kCell}) {
        for (double top = 130; top + kCell <= kH; top += kCell) {
            const double x = left + scatter.between(0.25, 0.75) * kCell;
            const double y = top + scatter.between(0.25, 0.75) * kCell;
            const std::string glyph(1, alphabet[scatter.index(static_cast<unsigned>(alphabet.size()))]);
            const Rgba color = tileColors[scatter.index(tileColors.size())].withAlpha(alpha);
            SavedState s(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, scatter.between(-0.35, 0.35));
            drawText(cr, fonts, glyph, 0, 0,
                     TextStyle{.font = Font::Letters, .size = scatter.between(40, 58), .fill = color});
        }
    }
}

void paperBorder(cairo_t* cr, const Rgba& edge) {
    // A soft frame of colour that fades to the pale middle.
    cairo_pattern_t* p = cairo_pattern_create_radial(kW / 2.0, kH / 2.0, 300, kW / 2.0, kH / 2.0, 700);
    cairo_pattern_add_color_stop_rgba(p, 0, edge.r, edge.g, edge.b, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, edge.r, edge.g, edge.b, 0.55);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

void splash(Canvas& c) {
    cairo_t* cr = c.cr();
    Scatter scatter(11);
    sky(cr, hex(0x6CC8FF), hex(0xDDF4FF));
    sunWithRays(cr, kW / 2.0, kH - 455.0, 150, 0.35);
    clouds(cr, scatter, 5, 90, 260, 0.85);
    hill(cr, 640, 26, 700, 0.1, colors::grass.lighter(0.15));
    hill(cr, 690, 20, 520, 0.6, colors::grass);
    flowers(cr, scatter, 40, 700, 760);
}

void mainMenu(Canvas& c) {
    cairo_t* cr = c.cr();
    Scatter scatter(23);
    sky(cr, hex(0x79CFFF), hex(0xE6F7FF));
    // A rainbow arching behind the title.
    constexpr std::uint32_t kBands[] = {0xFF8A80, 0xFFC46B, 0xFFE66B, 0x8EE68E, 0x7CC8FF, 0xB69CFF};
    for (int i = 0; i < 6; ++i) {
        cairo_new_path(cr);
        cairo_arc(cr, kW / 2.0, 560, 470 - i * 22, kPi, 2 * kPi);
        setColor(cr, hex(kBands[i], 0.55));
        cairo_set_line_width(cr, 22);
        cairo_stroke(cr);
    }
    clouds(cr, scatter, 4, 120, 230, 0.9);
    cloud(cr, 70, 575, 190);
    cloud(cr, 955, 575, 190);
    setColor(cr, colors::white);
    cairo_fill(cr);
    hill(cr, 600, 30, 800, 0.35, colors::grass.lighter(0.2));
    hill(cr, 660, 22, 560, 0.8, colors::grass);
    flowers(cr, scatter, 45, 670, 760);
}

// The menus draw this one at the design scale rather than stretched, so it is wider than the
// design frame: on a window wider than 4:3 it still reaches both edges.
constexpr int kLevelMenuW = kEdgeToEdgeWidth;

void levelMenu(Canvas& c) {
    cairo_t* cr = c.cr();
    Scatter scatter(37);
    sky(cr, hex(0xBDE8FF), hex(0xFFF4DA));
    // Soft polka dots.
    for (int row = 0; row < 10; ++row)
        for (int col = 0; col < kLevelMenuW / 80 + 1; ++col) {
            circle(cr, col * 80 + (row % 2) * 40, row * 80 + 20, 9);
            setColor(cr, colors::white.withAlpha(0.45));
            cairo_fill(cr);
        }
    hill(cr, 700, 18, 600, 0.2, colors::grass.lighter(0.3), kLevelMenuW);
    flowers(cr, scatter, 30 * kLevelMenuW / kW, 715, 762, kLevelMenuW);
}

void tracing(Canvas& c, const FontLibrary& fonts, const Rgba& paper, const Rgba& edge,
             const std::string& glyphs, std::uint64_t seed) {
    cairo_t* cr = c.cr();
    Scatter scatter(seed);
    setColor(cr, paper);
    cairo_paint(cr);
    paperBorder(cr, edge);
    edgeGlyphs(cr, fonts, scatter, glyphs, 0.2);
}

void matching(Canvas& c) {
    cairo_t* cr = c.cr();
    Scatter scatter(53);
    sky(cr, hex(0x9ADCFF), hex(0xD9F2FF));
    for (int i = 0; i < 40; ++i) {
        twinkle(cr, scatter.between(0, kW), scatter.between(0, kH), scatter.between(6, 14));
        setColor(cr, colors::white.withAlpha(0.7));
        cairo_fill(cr);
    }
    hill(cr, 720, 14, 500, 0.5, colors::grass.lighter(0.2));
}

// The sequence game: the track lies at y 297 from the bottom (rows 441 to 501), the three pictures
// wait on the meadow below it.
void sequence(Canvas& c) {
    cairo_t* cr = c.cr();
    Scatter scatter(71);
    sky(cr, hex(0x6CC8FF), hex(0xE8F8FF));
    sunWithRays(cr, 860, 130, 55, 0.25);
    clouds(cr, scatter, 4, 90, 220, 0.9);
    hill(cr, 420, 34, 640, 0.15, hex(0xB5E8A0));
    hill(cr, 450, 18, 420, 0.55, colors::grass.lighter(0.1));
    cairo_rectangle(cr, 0, 480, kW, kH - 480);
    setVerticalGradient(cr, 480, kH, colors::grass, colors::grassDark.lighter(0.15));
    cairo_fill(cr);
    flowers(cr, scatter, 36, 640, 760);
    flowers(cr, scatter, 10, 520, 560);
}

void festiveVeil(Canvas& c) {
    cairo_t* cr = c.cr();
    Scatter scatter(89);
    setColor(cr, colors::ink.withAlpha(0.55));
    cairo_paint(cr);
    SavedState saved(cr);
    cairo_translate(cr, kW / 2.0, kH / 2.0);
    constexpr int kRays = 18;
    for (int i = 0; i < kRays; ++i) {
        const double a = i * 2 * kPi / kRays;
        cairo_move_to(cr, 0, 0);
        cairo_arc(cr, 0, 0, 700, a - 0.08, a + 0.08);
        cairo_close_path(cr);
    }
    setRadialGradient(cr, 0, 0, 650, colors::sun.withAlpha(0.22), colors::sun.withAlpha(0));
    cairo_fill(cr);
    cairo_translate(cr, -kW / 2.0, -kH / 2.0);
    confetti(cr, scatter, 0, 0, kW, kH, 120, 0.85);
}

void veil(Canvas& c) {
    cairo_t* cr = c.cr();
    setRadialGradient(cr, kW / 2.0, kH / 2.0, 640, colors::ink.withAlpha(0.5), colors::ink.withAlpha(0.68));
    cairo_paint(cr);
}

}  // namespace

void addBackgroundJobs(JobList& jobs, const PackContext& context) {
    const FontLibrary& fonts = context.fonts;
    const auto add = [&](const char* file, std::function<void(Canvas&)> draw) {
        jobs.push_back(pictureJob(context, "backgrounds", file, kW, kH, std::move(draw)));
    };
    add("splash_bg.png", splash);
    add("default_bg.png", mainMenu);
    jobs.push_back(pictureJob(context, "backgrounds", "bg_level.png", kLevelMenuW, kH, levelMenu));
    add("bg_abcd.png", [&fonts](Canvas& c) {
        tracing(c, fonts, hex(0xFFFBEF), hex(0xFFD9A8),
                "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 101);
    });
    add("bg_123.png",
        [&fonts](Canvas& c) { tracing(c, fonts, hex(0xF4FFF6), hex(0xB8EBC8), "0123456789", 103); });
    add("matching_bg.png", matching);
    add("sequence_game_bg.png", sequence);
    add("level_completed_bg.png", festiveVeil);
    add("overlay.png", veil);
}

}  // namespace content
