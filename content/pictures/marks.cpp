// The game's title, logo and loading sign, the menus' banner, the guide hand and the matching line.

#include <cmath>
#include <numbers>
#include <string>

#include "content/draw/fonts.h"
#include "content/draw/shapes.h"
#include "content/pictures/logo_badge.h"
#include "content/pictures/pictures.h"

namespace content {
namespace {

constexpr double kPi = std::numbers::pi;

// Letters in bright colours with a white and a dark outline, each a little tilted, bobbing along a
// wave: the look of the game's name.
void bubbleWord(cairo_t* cr, const FontLibrary& fonts, const std::string& word, double cx, double cy,
                double size, std::size_t firstColor) {
    TextStyle outer{.font = Font::Letters,
                    .size = size,
                    .fill = colors::ink,
                    .outline = colors::ink,
                    .outlineWidth = size * 0.2,
                    .shadowOffset = size * 0.05};
    double width = 0;
    for (char ch : word) width += textAdvance(cr, fonts, std::string(1, ch), outer) * 0.96;
    double x = cx - width / 2;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const std::string letter(1, word[i]);
        const double advance = textAdvance(cr, fonts, letter, outer) * 0.96;
        const double lx = x + advance / 2;
        const double ly = cy + std::sin(i * 1.3) * size * 0.05;
        SavedState s(cr);
        cairo_translate(cr, lx, ly);
        cairo_rotate(cr, std::sin(i * 2.1) * 0.08);
        drawText(cr, fonts, letter, 0, 0, outer);
        const Rgba color = tileColors[(firstColor + i) % tileColors.size()];
        drawText(cr, fonts, letter, 0, 0,
                 TextStyle{.font = Font::Letters,
                           .size = size,
                           .fill = color,
                           .outline = colors::white,
                           .outlineWidth = size * 0.09});
        x += advance;
    }
}

// "Quillory", 600 x 200, above the main menu.
void title(Canvas& c, const FontLibrary& fonts) {
    cairo_t* cr = c.cr();
    bubbleWord(cr, fonts, "Quillory", c.width() / 2.0, c.height() / 2.0 + 6, 132, 0);
    // Twinkles around the name.
    for (auto [x, y, r] :
         {std::array{40.0, 40.0, 16.0}, {565.0, 46.0, 19.0}, {574.0, 160.0, 12.0}, {30.0, 150.0, 11.0}}) {
        twinkle(cr, x, y, r);
        setColor(cr, colors::sun);
        cairo_fill_preserve(cr);
        setColor(cr, colors::white);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
}

// A yellow pencil pointing to the lower left, its tip at the origin.
void pencil(cairo_t* cr, double length, double width) {
    SavedState s(cr);
    cairo_rotate(cr, -kPi / 4);
    const double tip = width * 1.3;
    // Wood and lead.
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, tip, -width / 2);
    cairo_line_to(cr, tip, width / 2);
    cairo_close_path(cr);
    setColor(cr, hex(0xF3D2A2));
    cairo_fill_preserve(cr);
    setColor(cr, colors::ink);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    circle(cr, tip * 0.22, 0, width * 0.14);
    setColor(cr, colors::ink);
    cairo_fill(cr);
    // Body, band and rubber.
    roundedRect(cr, tip, -width / 2, length - tip - width * 0.7, width, 3);
    setVerticalGradient(cr, -width / 2, width / 2, hex(0xFFE066), hex(0xF7B500));
    cairo_fill_preserve(cr);
    setColor(cr, colors::ink);
    cairo_stroke(cr);
    roundedRect(cr, length - width * 0.7, -width / 2, width * 0.7, width, width * 0.3);
    setColor(cr, colors::pink);
    cairo_fill_preserve(cr);
    setColor(cr, colors::ink);
    cairo_stroke(cr);
}

}  // namespace

void drawLogoBadge(cairo_t* cr, const FontLibrary& fonts) {
    const double cx = kLogoBadgeCentreX, cy = kLogoBadgeCentreY, r = kLogoBadgeRadius;
    raisedShape(
        cr, [&] { circle(cr, cx, cy, r); }, cy - r, cy + r,
        RaisedStyle{.base = hex(0x8FD6FF), .rimWidth = 12, .shadowOffset = 6, .gloss = 0.35});
    drawText(cr, fonts, "Q", cx - 8, cy - 6,
             TextStyle{.font = Font::Letters,
                       .size = 190,
                       .fill = colors::coral,
                       .outline = colors::white,
                       .outlineWidth = 18,
                       .shadowOffset = 6});
    {
        SavedState s(cr);
        cairo_translate(cr, 190, 168);
        pencil(cr, 120, 30);
    }
}

namespace {

// 300 x 300: the badge, and the name on a ribbon across its bottom.
void logo(Canvas& c, const FontLibrary& fonts) {
    cairo_t* cr = c.cr();
    drawLogoBadge(cr, fonts);
    // The ribbon with the name across the bottom of the badge.
    const double ry = 238, rh = 52;
    cairo_move_to(cr, 14, ry - rh / 2 + 8);
    cairo_line_to(cr, 286, ry - rh / 2 + 8);
    cairo_line_to(cr, 272, ry + 8);
    cairo_line_to(cr, 286, ry + rh / 2 + 8);
    cairo_line_to(cr, 14, ry + rh / 2 + 8);
    cairo_line_to(cr, 28, ry + 8);
    cairo_close_path(cr);
    setColor(cr, colors::violet.darker(0.2));
    cairo_fill(cr);
    roundedRect(cr, 40, ry - rh / 2, 220, rh, 12);
    setVerticalGradient(cr, ry - rh / 2, ry + rh / 2, colors::violet.lighter(0.2), colors::violet);
    cairo_fill_preserve(cr);
    setColor(cr, colors::white);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    drawText(cr, fonts, "Quillory", 150, ry,
             TextStyle{.font = Font::Letters,
                       .size = 38,
                       .fill = colors::white,
                       .outline = colors::ink,
                       .outlineWidth = 5});
}

// 300 x 60.
void loading(Canvas& c, const FontLibrary& fonts) {
    cairo_t* cr = c.cr();
    roundedRect(cr, 40, 6, 220, 48, 24);
    setColor(cr, colors::white.withAlpha(0.85));
    cairo_fill(cr);
    drawText(cr, fonts, "Loading...", 150, 30,
             TextStyle{.font = Font::Letters, .size = 32, .fill = colors::ink});
}

// 600 x 90: a ribbon with "Select a Game". The picture's upper 18 rows fall above the window (it
// is centred 26.5 below the top edge), so the ribbon is drawn below them.
void selectGameBanner(Canvas& c, const FontLibrary& fonts) {
    cairo_t* cr = c.cr();
    const double top = 24, bottom = 86, mid = (top + bottom) / 2;
    for (double side : {-1.0, 1.0}) {
        const double edge = 300 + side * 300, inner = 300 + side * 250;
        cairo_move_to(cr, inner, top + 10);
        cairo_line_to(cr, edge - side * 2, top + 10);
        cairo_line_to(cr, edge - side * 26, mid + 5);
        cairo_line_to(cr, edge - side * 2, bottom);
        cairo_line_to(cr, inner, bottom);
        cairo_close_path(cr);
        setColor(cr, colors::coral.darker(0.25));
        cairo_fill(cr);
    }
    raisedShape(
        cr, [&] { roundedRect(cr, 50, top, 500, bottom - top - 6, 16); }, top, bottom - 6,
        RaisedStyle{.base = colors::coral, .rimWidth = 4, .shadowOffset = 3, .gloss = 0.3});
    drawText(cr, fonts, "Select a Game", 300, mid - 2,
             TextStyle{.font = Font::Letters,
                       .size = 38,
                       .fill = colors::white,
                       .outline = colors::coral.darker(0.5),
                       .outlineWidth = 6});
}

// 100 x 120: a white glove pointing up and to the left; the tip of its finger is near the top-left
// corner, where the tracing screens hold it (tracing/data/hand_picture.h).
void hand(Canvas& c) {
    cairo_t* cr = c.cr();
    cairo_translate(cr, 7, 6);
    cairo_rotate(cr, -0.5);
    const auto outline = [&](const Rgba& fill) {
        setColor(cr, fill);
        cairo_fill_preserve(cr);
        setColor(cr, colors::ink);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    };
    cairo_scale(cr, 1.12, 1.12);
    // The palm, the three folded fingers stacked on its right, the pointing finger, the thumb
    // across its root, and the cuff.
    roundedRect(cr, -12, 36, 46, 54, 18);
    outline(colors::white);
    for (int i = 0; i < 3; ++i) {
        roundedRect(cr, 14, 40 + i * 15.5, 30, 17, 8.5);
        outline(colors::white);
    }
    roundedRect(cr, -10, 0, 21, 60, 10.5);
    outline(colors::white);
    cairo_save(cr);
    cairo_translate(cr, -4, 62);
    cairo_rotate(cr, -0.75);
    roundedRect(cr, -8, -20, 16, 36, 8);
    cairo_restore(cr);
    outline(colors::white);
    roundedRect(cr, -13, 86, 50, 15, 7);
    outline(colors::sky);
}

// 14 x 697: the line the matching game stretches from a letter to its partner.
void matchingLine(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    roundedRect(cr, 0, 0, w, h, w / 2);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    const Rgba edge = colors::violet.darker(0.2), middle = colors::pink;
    cairo_pattern_add_color_stop_rgba(p, 0, edge.r, edge.g, edge.b, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.5, middle.r, middle.g, middle.b, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, edge.r, edge.g, edge.b, 1);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_rectangle(cr, w * 0.36, w / 2, w * 0.18, h - w);
    setColor(cr, colors::white.withAlpha(0.6));
    cairo_fill(cr);
}

}  // namespace

void addMarkJobs(JobList& jobs, const PackContext& context) {
    const FontLibrary& fonts = context.fonts;
    jobs.push_back(
        pictureJob(context, "marks", "title.png", 600, 200, [&fonts](Canvas& c) { title(c, fonts); }));
    jobs.push_back(
        pictureJob(context, "marks", "logo.png", 300, 300, [&fonts](Canvas& c) { logo(c, fonts); }));
    jobs.push_back(
        pictureJob(context, "marks", "loading.png", 300, 60, [&fonts](Canvas& c) { loading(c, fonts); }));
    jobs.push_back(pictureJob(context, "marks", "titile_select_game.png", 600, 90,
                              [&fonts](Canvas& c) { selectGameBanner(c, fonts); }));
    jobs.push_back(pictureJob(context, "marks", "hand.png", 100, 120, hand));
    jobs.push_back(pictureJob(context, "marks", "line.png", 14, 697, matchingLine));
}

}  // namespace content
