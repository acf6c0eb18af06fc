// The tiles of the category menu ("ABC", "123") and of the activity menus, each showing the
// activity and its name.

#include <string>
#include <vector>

#include "content/draw/fonts.h"
#include "content/draw/shapes.h"
#include "content/pictures/glyph_tile.h"
#include "content/pictures/pictures.h"

namespace content {
namespace {

constexpr int kActivityW = 400;
constexpr int kActivityH = 250;
constexpr int kCategorySize = 380;

// The card every menu tile is drawn on: a coloured frame with a light window for the picture and
// the name below it. Returns the window's rectangle.
struct Box {
    double x, y, w, h;
    double cx() const { return x + w / 2; }
    double cy() const { return y + h / 2; }
};

Box card(cairo_t* cr, const FontLibrary& fonts, double w, double h, const Rgba& color,
         const std::string& name, double nameSize) {
    const double x = 8, y = 6, cw = w - 16, ch = h - 18;
    raisedShape(
        cr, [&] { roundedRect(cr, x, y, cw, ch, 34); }, y, y + ch,
        RaisedStyle{.base = color, .rimWidth = 7, .shadowOffset = 7, .gloss = 0.25});
    const double nameBand = nameSize * 1.45;
    const Box window{x + 16, y + 16, cw - 32, ch - 32 - nameBand};
    roundedRect(cr, window.x, window.y, window.w, window.h, 22);
    setColor(cr, hex(0xFFFDF5));
    cairo_fill(cr);
    drawText(cr, fonts, name, w / 2, window.y + window.h + nameBand / 2 + 2,
             TextStyle{.font = Font::Letters,
                       .size = nameSize,
                       .fill = colors::white,
                       .outline = color.darker(0.5),
                       .outlineWidth = 7,
                       .shadowOffset = 3});
    return window;
}

// Text drawn as a row of dots along its outline, the way a tracing sheet shows a letter.
void dottedText(cairo_t* cr, const FontLibrary& fonts, const std::string& text, double cx, double cy,
                double size, const Rgba& color) {
    drawText(cr, fonts, text, cx, cy,
             TextStyle{.font = Font::Letters, .size = size, .fill = color.withAlpha(0.18)});
    cairo_save(cr);
    cairo_set_font_face(cr, fonts.face(Font::Letters));
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_move_to(cr, cx - e.x_bearing - e.width / 2, cy - e.y_bearing - e.height / 2);
    cairo_text_path(cr, text.c_str());
    const double dash[] = {0, size * 0.09};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, size * 0.05);
    setColor(cr, color);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void pencilMark(cairo_t* cr, double x, double y) {
    SavedState s(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, -0.8);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 16, -8);
    cairo_line_to(cr, 16, 8);
    cairo_close_path(cr);
    setColor(cr, hex(0xF3D2A2));
    cairo_fill_preserve(cr);
    setColor(cr, colors::ink);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    roundedRect(cr, 16, -8, 56, 16, 3);
    setColor(cr, colors::sun);
    cairo_fill_preserve(cr);
    setColor(cr, colors::ink);
    cairo_stroke(cr);
    roundedRect(cr, 72, -8, 12, 16, 4);
    setColor(cr, colors::pink);
    cairo_fill_preserve(cr);
    setColor(cr, colors::ink);
    cairo_stroke(cr);
}

void tracingPicture(cairo_t* cr, const FontLibrary& fonts, const Box& w, const std::string& glyphs,
                    const Rgba& color) {
    dottedText(cr, fonts, glyphs, w.cx() - 14, w.cy(), w.h * 0.82, color.darker(0.2));
    pencilMark(cr, w.x + w.w - 74, w.y + w.h - 34);
}

// A line joining a tile on the left to its partner on the right.
void matchingPicture(cairo_t* cr, const FontLibrary& fonts, const Box& w, const std::string& left,
                     const std::function<void(double cx, double cy, double size)>& right) {
    const double size = w.h * 0.86;
    const double lx = w.x + 20 + size / 2, rx = w.x + w.w - 20 - size / 2;
    cairo_move_to(cr, lx + size * 0.3, w.cy());
    cairo_line_to(cr, rx - size * 0.3, w.cy());
    cairo_set_line_width(cr, 9);
    setColor(cr, colors::violet);
    cairo_stroke(cr);
    drawGlyphTile(cr, fonts, left, colors::coral, lx - size / 2, w.cy() - size / 2, size);
    right(rx, w.cy(), size);
}

// Four tiles in a row, one of them an empty dashed place to fill.
void sequencePicture(cairo_t* cr, const FontLibrary& fonts, const Box& w, const std::vector<std::string>& run,
                     std::size_t gap) {
    const double size = std::min(w.h * 0.8, (w.w - 20) / run.size());
    const double left = w.cx() - size * run.size() / 2;
    for (std::size_t i = 0; i < run.size(); ++i) {
        const double x = left + size * i, y = w.cy() - size / 2;
        if (i == gap) {
            roundedRect(cr, x + 8, y + 6, size - 16, size - 16, 14);
            const double dash[] = {8, 6};
            cairo_set_dash(cr, dash, 2, 0);
            cairo_set_line_width(cr, 4);
            setColor(cr, colors::ink.withAlpha(0.5));
            cairo_stroke(cr);
            cairo_set_dash(cr, nullptr, 0, 0);
            drawText(
                cr, fonts, "?", x + size / 2, y + size / 2 - 4,
                TextStyle{.font = Font::Letters, .size = size * 0.5, .fill = colors::ink.withAlpha(0.5)});
        } else {
            drawGlyphTile(cr, fonts, run[i], tileColors[(i * 2 + 1) % tileColors.size()], x, y, size);
        }
    }
}

struct ActivityTile {
    const char* file;
    const char* name;
    Rgba color;
    std::function<void(cairo_t*, const FontLibrary&, const Box&)> picture;
};

std::vector<ActivityTile> activityTiles() {
    const auto objects = [](cairo_t* cr, const FontLibrary& fonts, double cx, double cy, double size) {
        roundedRect(cr, cx - size / 2, cy - size / 2, size, size, 18);
        setColor(cr, hex(0xFFE3E0));
        cairo_fill(cr);
        for (int i = 0; i < 3; ++i)
            drawEmoji(cr, fonts, "\U0001F34E", cx + (i - 1) * size * 0.3, cy + (i == 1 ? -0.18 : 0.16) * size,
                      size * 0.36);
    };
    return {
        {"ABC_Tracing2.png", "Trace ABC", colors::coral,
         [](cairo_t* cr, const FontLibrary& f, const Box& w) {
             tracingPicture(cr, f, w, "ABC", colors::coral);
         }},
        {"abc_tracing3.png", "Trace abc", colors::teal,
         [](cairo_t* cr, const FontLibrary& f, const Box& w) {
             tracingPicture(cr, f, w, "abc", colors::teal);
         }},
        {"abc_matching1.png", "Match", colors::violet,
         [](cairo_t* cr, const FontLibrary& f, const Box& w) {
             matchingPicture(cr, f, w, "A", [&](double cx, double cy, double size) {
                 drawGlyphTile(cr, f, "a", colors::teal, cx - size / 2, cy - size / 2, size);
             });
         }},
        {"abc_sequence.png", "Sequence", colors::orange,
         [](cairo_t* cr, const FontLibrary& f, const Box& w) {
             sequencePicture(cr, f, w, {"A", "B", "C", "D"}, 2);
         }},
        {"123_Tracing.png", "Trace 123", colors::blue,
         [](cairo_t* cr, const FontLibrary& f, const Box& w) {
             tracingPicture(cr, f, w, "123", colors::blue);
         }},
        {"123_matching.png", "Match", colors::green,
         [objects](cairo_t* cr, const FontLibrary& f, const Box& w) {
             matchingPicture(cr, f, w, "3",
                             [&](double cx, double cy, double size) { objects(cr, f, cx, cy, size); });
         }},
        {"123_sequence.png", "Sequence", colors::pink,
         [](cairo_t* cr, const FontLibrary& f, const Box& w) {
             sequencePicture(cr, f, w, {"1", "2", "3", "4"}, 2);
         }},
    };
}

void categoryTile(Canvas& c, const FontLibrary& fonts, const std::string& glyphs, const std::string& name,
                  const Rgba& color, std::size_t firstColor) {
    cairo_t* cr = c.cr();
    const Box w = card(cr, fonts, c.width(), c.height(), color, name, 46);
    const double size = w.w / 2.95;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const double x = w.cx() + (static_cast<double>(i) - 1.5) * size * 0.98;
        const double y = w.cy() - size / 2 + (i == 1 ? -size * 0.28 : size * 0.12);
        drawGlyphTile(cr, fonts, std::string(1, glyphs[i]),
                      tileColors[(firstColor + i * 2) % tileColors.size()], x, y, size);
    }
}

}  // namespace

void addMenuTileJobs(JobList& jobs, const PackContext& context) {
    const FontLibrary& fonts = context.fonts;
    for (const ActivityTile& tile : activityTiles())
        jobs.push_back(
            pictureJob(context, "menu_tiles", tile.file, kActivityW, kActivityH, [&fonts, tile](Canvas& c) {
                const Box window = card(c.cr(), fonts, c.width(), c.height(), tile.color, tile.name, 40);
                tile.picture(c.cr(), fonts, window);
            }));
    jobs.push_back(
        pictureJob(context, "menu_tiles", "learn_ABC.png", kCategorySize, kCategorySize,
                   [&fonts](Canvas& c) { categoryTile(c, fonts, "ABC", "Letters", colors::coral, 3); }));
    jobs.push_back(
        pictureJob(context, "menu_tiles", "learn_123.png", kCategorySize, kCategorySize,
                   [&fonts](Canvas& c) { categoryTile(c, fonts, "123", "Numbers", colors::blue, 4); }));
}

}  // namespace content
