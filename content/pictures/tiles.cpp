// The letter and numeral tiles of the pickers, the matching game and the sequence game.

#include <string>

#include "content/draw/fonts.h"
#include "content/draw/shapes.h"
#include "content/pictures/glyph_tile.h"
#include "content/pictures/pictures.h"

namespace content {
namespace {

constexpr int kTileSize = 180;

struct TileSet {
    const char* pattern;  // printf-style, with the 1-based item number
    int count;
    int colorShift;  // so that a capital and its small letter do not share a colour
    std::string (*text)(int n);
};

std::string capital(int n) {
    return std::string(1, static_cast<char>('A' + n - 1));
}
std::string small(int n) {
    return std::string(1, static_cast<char>('a' + n - 1));
}
std::string numeral(int n) {
    return std::to_string(n);
}

constexpr TileSet kTileSets[] = {
    {"capital_%d.png", 26, 0, capital},
    {"small_%d.png", 26, 3, small},
    {"machNumber_%d.png", 20, 5, numeral},
};

std::string format(const char* pattern, int n) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

}  // namespace

void drawGlyphTile(cairo_t* cr, const FontLibrary& fonts, const std::string& text, const Rgba& color,
                   double x0, double y0, double size) {
    const double k = size / kTileSize;
    const double x = x0 + 8 * k, y = y0 + 5 * k, w = size - 16 * k, h = size - 18 * k;
    raisedShape(
        cr, [&] { roundedRect(cr, x, y, w, h, 34 * k); }, y, y + h,
        RaisedStyle{.base = color, .rimWidth = 7 * k, .shadowOffset = 6 * k, .gloss = 0.3});
    TextStyle style{.font = Font::Letters,
                    .size = 124 * k,
                    .fill = colors::white,
                    .outline = color.darker(0.5),
                    .outlineWidth = 11 * k,
                    .shadowOffset = 4 * k};
    style.size = fitTextSize(cr, fonts, text, style, w - 26 * k, h - 26 * k);
    drawText(cr, fonts, text, x + w / 2, y + h / 2, style);
}

void addTileJobs(JobList& jobs, const PackContext& context) {
    const FontLibrary& fonts = context.fonts;
    for (const TileSet& set : kTileSets) {
        for (int n = 1; n <= set.count; ++n) {
            const Rgba color =
                tileColors[static_cast<std::size_t>(n - 1 + set.colorShift) % tileColors.size()];
            const std::string text = set.text(n);
            jobs.push_back(pictureJob(context, "tiles", format(set.pattern, n), kTileSize, kTileSize,
                                      [&fonts, text, color](Canvas& c) {
                                          drawGlyphTile(c.cr(), fonts, text, color, 0, 0, kTileSize);
                                      }));
        }
    }
}

}  // namespace content
