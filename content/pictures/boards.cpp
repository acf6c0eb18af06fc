// The boards that popups and games put their pieces on. The game places children on a board in the
// board picture's own pixels, from its bottom-left corner; the layout notes below give those
// places, which the drawings leave room for.

#include "content/draw/fonts.h"
#include "content/draw/shapes.h"
#include "content/pictures/pictures.h"

namespace content {
namespace {

struct Panel {
    double x, y, w, h, radius;
    Rgba fill, rim;
    double rimWidth;
    bool stitched = true;
};

void drawPanel(cairo_t* cr, const Panel& p) {
    const auto path = [&] { roundedRect(cr, p.x, p.y, p.w, p.h, p.radius); };
    softShadow(cr, path, 0, 7, 8, colors::shadow);
    cairo_new_path(cr);
    path();
    setVerticalGradient(cr, p.y, p.y + p.h, p.fill.lighter(0.4), p.fill);
    cairo_fill_preserve(cr);
    setColor(cr, p.rim);
    cairo_set_line_width(cr, p.rimWidth);
    cairo_stroke(cr);
    if (!p.stitched) return;
    // Stitching just inside the rim.
    const double inset = p.rimWidth * 0.5 + 9;
    roundedRect(cr, p.x + inset, p.y + inset, p.w - 2 * inset, p.h - 2 * inset, p.radius - inset * 0.6);
    const double dash[] = {12, 9};
    cairo_set_dash(cr, dash, 2, 0);
    setColor(cr, p.rim.withAlpha(0.45));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
}

void goldStar(cairo_t* cr, double cx, double cy, double r) {
    const auto path = [&] { star(cr, cx, cy, r, r * 0.48, 5, 0); };
    raisedShape(
        cr, path, cy - r, cy + r,
        RaisedStyle{.base = colors::gold, .rim = colors::white, .rimWidth = r * 0.16, .shadowOffset = 3});
}

// The three stars of a finished level, along the top edge.
void starRow(cairo_t* cr, double cx, double cy, double r) {
    goldStar(cr, cx - r * 2.5, cy + r * 0.35, r * 0.75);
    goldStar(cr, cx + r * 2.5, cy + r * 0.35, r * 0.75);
    goldStar(cr, cx, cy, r);
}

// 962 x 680: the matching game's board (items at x 245 and 717.5, y 152 to 515, lines between
// them), the message popup's board and the pickers' board.
void matchingBoard(Canvas& c) {
    drawPanel(c.cr(), Panel{12, 10, 938, 656, 52, hex(0xFFF6DF), hex(0x7CC8FF), 16});
}

// 455 x 540 after a traced letter or number: the word picture at (225, 365), the caption at
// (223.75, 211.3), four buttons along y 94.5.
void tracedLevelPopup(Canvas& c) {
    cairo_t* cr = c.cr();
    drawPanel(cr, Panel{10, 30, 435, 500, 44, hex(0xFFF1C9), colors::orange, 14});
    // A plate behind the caption, wide enough for the longest ("X for Xylophone", about 383 pixels
    // at the caption size).
    roundedRect(cr, 30, c.fromBottom(211.3) - 36, 395, 72, 36);
    setColor(cr, colors::white.withAlpha(0.85));
    cairo_fill(cr);
    starRow(cr, c.width() / 2.0, 30, 30);
}

// 456 x 400 after a matching or sequence game: three buttons along y 142.5; the praise above.
void gameLevelPopup(Canvas& c, const FontLibrary& fonts) {
    cairo_t* cr = c.cr();
    drawPanel(cr, Panel{10, 40, 436, 346, 44, hex(0xFFF1C9), colors::orange, 14});
    starRow(cr, c.width() / 2.0, 56, 40);
    drawText(cr, fonts, "Well done!", c.width() / 2.0, 165,
             TextStyle{.font = Font::Letters,
                       .size = 58,
                       .fill = colors::coral,
                       .outline = colors::white,
                       .outlineWidth = 10,
                       .shadowOffset = 4});
}

// 400 x 320: buttons at x 78.5 / 199.5 / 319.5 on rows y 227.5 and 99.5, the close button on the
// bottom edge at (203, 9).
void settingsPopup(Canvas& c, const FontLibrary& fonts) {
    cairo_t* cr = c.cr();
    const Panel panel{6, 4, 388, 306, 40, hex(0xF1EAFF), colors::violet, 12, false};
    drawPanel(cr, panel);
    // A header band with the title, above the top row of buttons.
    cairo_save(cr);
    roundedRect(cr, panel.x, panel.y, panel.w, panel.h, panel.radius);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, c.width(), 44);
    setColor(cr, colors::violet);
    cairo_fill(cr);
    cairo_restore(cr);
    drawText(cr, fonts, "Settings", c.width() / 2.0, 25,
             TextStyle{.font = Font::Letters, .size = 27, .fill = colors::white});
}

}  // namespace

void addBoardJobs(JobList& jobs, const PackContext& context) {
    const FontLibrary& fonts = context.fonts;
    jobs.push_back(pictureJob(context, "boards", "bord.png", 962, 680, matchingBoard));
    jobs.push_back(pictureJob(context, "boards", "level_completed_popUp.png", 455, 540, tracedLevelPopup));
    jobs.push_back(pictureJob(context, "boards", "level_completed_popup_Matching.png", 456, 400,
                              [&fonts](Canvas& c) { gameLevelPopup(c, fonts); }));
    jobs.push_back(pictureJob(context, "boards", "setting_popup.png", 400, 320,
                              [&fonts](Canvas& c) { settingsPopup(c, fonts); }));
}

}  // namespace content
