// "obj_v_r.png": v objects of kind r on a card, for counting in the matching game on numbers.

#include <algorithm>
#include <array>
#include <cstdio>

#include "content/draw/fonts.h"
#include "content/draw/shapes.h"
#include "content/pictures/pictures.h"

namespace content {
namespace {

// As large as the board allows, so that the objects can be counted on a small phone: the rows of
// the board are 121 pixels apart, and the column at x 717.5 leaves room for 300 across.
constexpr int kWidth = 300;
constexpr int kHeight = 118;
constexpr int kMaxValue = 10;

struct ObjectKind {
    const char* emoji;
    Rgba card;
};

constexpr std::array<ObjectKind, 5> kKinds{{
    {"\U0001F34E", hex(0xFFE3E0)},  // apple
    {"\u2B50", hex(0xFFF4C9)},      // star
    {"\U0001F388", hex(0xFFE0EF)},  // balloon
    {"\U0001F41F", hex(0xDDF1FF)},  // fish
    {"\U0001F986", hex(0xE4F7DC)},  // duck
}};

// Up to four in one row; more in two rows, the upper one holding the extra one, so that a child
// can count them in pairs.
void drawObjects(Canvas& canvas, const FontLibrary& fonts, int value, const ObjectKind& kind) {
    cairo_t* cr = canvas.cr();
    const double x = 4, y = 3, w = kWidth - 8, h = kHeight - 9;
    raisedShape(
        cr, [&] { roundedRect(cr, x, y, w, h, 20); }, y, y + h,
        RaisedStyle{.base = kind.card, .rim = colors::white, .rimWidth = 4, .shadowOffset = 4, .gloss = 0});
    const int rows = value >= 5 ? 2 : 1;
    const int perRow[2] = {rows == 1 ? value : (value + 1) / 2, value / 2};
    const int columns = perRow[0];
    const double cellW = std::min((w - 12) / columns, 96.0);
    const double cellH = (h - 8) / rows;
    const double size = std::min(cellW, cellH) * 0.94;
    for (int row = 0; row < rows; ++row) {
        const double rowY = y + 4 + cellH * (row + 0.5);
        const double left = x + w / 2 - cellW * perRow[row] / 2;
        for (int i = 0; i < perRow[row]; ++i)
            drawEmoji(cr, fonts, kind.emoji, left + cellW * (i + 0.5), rowY, size);
    }
}

}  // namespace

void addObjectPictureJobs(JobList& jobs, const PackContext& context) {
    const FontLibrary& fonts = context.fonts;
    for (int value = 1; value <= kMaxValue; ++value) {
        for (std::size_t kind = 0; kind < kKinds.size(); ++kind) {
            char name[32];
            std::snprintf(name, sizeof name, "obj_%d_%zu.png", value, kind + 1);
            jobs.push_back(
                pictureJob(context, "objects", name, kWidth, kHeight,
                           [&fonts, value, kind](Canvas& c) { drawObjects(c, fonts, value, kKinds[kind]); }));
        }
    }
}

}  // namespace content
