/*
 * Draws the button symbols as Cairo paths in a 100 x 100 box around the origin. drawIcon() and
 * drawSoundWaves() pass a callback to paintWithShadow(), which moves and scales that box into
 * place and runs the callback twice, for the shadow and for the symbol. The shape functions paint
 * with the colour drawShape() has set and may change line widths, caps and fill rule, because the
 * callbacks save the state around them. drawOffSlash() places itself and casts no shadow.
 */
#include "content/draw/icons.h"

#include <cmath>
#include <numbers>

#include "content/draw/canvas.h"
#include "content/draw/shapes.h"

namespace content {
namespace {

constexpr double kPi = std::numbers::pi;

// The icons are written in a 100 x 100 box centred at the origin.
void gear(cairo_t* cr) {
    constexpr int kTeeth = 8;
    cairo_new_sub_path(cr);
    // Each tooth takes up 45 degrees around its centre angle a: along the body at radius 31, out
    // to the tip at 42 and back. Cairo joins an arc to the current point with a straight line,
    // which draws the flanks and keeps the gear one closed outline.
    for (int i = 0; i < kTeeth; ++i) {
        const double a = i * 2 * kPi / kTeeth;
        // Half a tooth is 22.5 * 0.42 = 9.45 degrees wide at its foot; the factor 0.7 narrows the
        // tip to about 6.6, so the teeth taper.
        const double half = kPi / kTeeth * 0.42;
        cairo_arc(cr, 0, 0, 31, a - kPi / kTeeth + half * 0.3, a - half);
        cairo_line_to(cr, 42 * std::cos(a - half * 0.7), 42 * std::sin(a - half * 0.7));
        cairo_line_to(cr, 42 * std::cos(a + half * 0.7), 42 * std::sin(a + half * 0.7));
        cairo_arc(cr, 0, 0, 31, a + half, a + kPi / kTeeth - half * 0.3);
    }
    cairo_close_path(cr);
    circle(cr, 0, 0, 13);
    // With the even-odd rule the inner circle lies inside two outlines and stays open as the hole
    // of the gear.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr);
}

void house(cairo_t* cr) {
    cairo_move_to(cr, 0, -40);
    cairo_line_to(cr, 42, -2);
    cairo_line_to(cr, 30, -2);
    cairo_line_to(cr, 30, 38);
    cairo_line_to(cr, 8, 38);
    cairo_line_to(cr, 8, 14);
    cairo_line_to(cr, -8, 14);
    cairo_line_to(cr, -8, 38);
    cairo_line_to(cr, -30, 38);
    cairo_line_to(cr, -30, -2);
    cairo_line_to(cr, -42, -2);
    cairo_close_path(cr);
    // Stroking the filled outline widens the shape by 3 units all round and, with the round joins
    // that Canvas sets, softens its corners. Several other icons do the same, so their points lie
    // inside the visible edge.
    cairo_set_line_width(cr, 6);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}

void arrowRight(cairo_t* cr) {
    cairo_move_to(cr, -34, -11);
    cairo_line_to(cr, 4, -11);
    cairo_line_to(cr, 4, -32);
    cairo_line_to(cr, 38, 0);
    cairo_line_to(cr, 4, 32);
    cairo_line_to(cr, 4, 11);
    cairo_line_to(cr, -34, 11);
    cairo_close_path(cr);
    cairo_set_line_width(cr, 8);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}

void retry(cairo_t* cr) {
    cairo_set_line_width(cr, 13);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_new_sub_path(cr);
    // The arc runs clockwise on the screen from -63 to 243 degrees, which leaves a gap of 54
    // degrees centred at the top.
    cairo_arc(cr, 0, 2, 28, -kPi * 0.35, kPi * 1.35);
    cairo_stroke(cr);
    // The head at the start of the arc, pointing along it.
    const double a = -kPi * 0.35;
    const double hx = 28 * std::cos(a), hy = 2 + 28 * std::sin(a);
    cairo_save(cr);
    cairo_translate(cr, hx, hy);
    // After this turn the local x axis follows the tangent into the gap and the local y axis
    // points away from the circle's centre, so the head's corners can be given relative to the
    // arc's end.
    cairo_rotate(cr, a - kPi / 2);
    cairo_move_to(cr, -20, 2);
    cairo_line_to(cr, 4, -20);
    cairo_line_to(cr, 8, 12);
    cairo_close_path(cr);
    cairo_set_line_width(cr, 5);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void grid(cairo_t* cr) {
    // Squares of 21 at steps of 25 leave gaps of 4 and cover -36 to 35 in both directions.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) roundedRect(cr, -36 + col * 25, -36 + row * 25, 21, 21, 5);
    cairo_fill(cr);
}

// A padlock: the grown-ups' way in.
void padlock(cairo_t* cr) {
    cairo_set_line_width(cr, 10);
    cairo_move_to(cr, -19, 0);
    cairo_line_to(cr, -19, -14);
    cairo_arc(cr, 0, -14, 19, kPi, 2 * kPi);
    cairo_line_to(cr, 19, 0);
    cairo_stroke(cr);
    roundedRect(cr, -32, -4, 64, 46, 9);
    circle(cr, 0, 10, 7);
    cairo_rectangle(cr, -3, 17, 6, 13);
    // The even-odd rule cuts the keyhole out of the body. The slot starts at y = 17, just where
    // the circle ends (10 + 7); if the two overlapped, the shared part would be filled again.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr);
}

void cross(cairo_t* cr) {
    cairo_set_line_width(cr, 17);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, -25, -25);
    cairo_line_to(cr, 25, 25);
    cairo_move_to(cr, 25, -25);
    cairo_line_to(cr, -25, 25);
    // Both bars go into one stroke, so their crossing is painted once and does not turn darker in
    // the translucent shadow.
    cairo_stroke(cr);
}

void play(cairo_t* cr) {
    cairo_move_to(cr, -22, -36);
    cairo_line_to(cr, 38, 0);
    cairo_line_to(cr, -22, 36);
    cairo_close_path(cr);
    cairo_set_line_width(cr, 14);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}

void gamepad(cairo_t* cr) {
    roundedRect(cr, -42, -22, 84, 46, 22);
    cairo_fill(cr);
    // The cross pad and the buttons are cut out, showing the button colour through them.
    cairo_save(cr);
    // Clearing erases whatever the current target holds, so this has to run inside a group as
    // paintWithShadow() provides; the save around it keeps the operator from affecting later
    // drawing.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    roundedRect(cr, -30, -3.5, 24, 9, 2);
    roundedRect(cr, -22.5, -11, 9, 24, 2);
    circle(cr, 17, -5, 5.5);
    circle(cr, 27, 5, 5.5);
    cairo_fill(cr);
    cairo_restore(cr);
}

void starIcon(cairo_t* cr) {
    star(cr, 0, 3, 44, 19);
    cairo_set_line_width(cr, 7);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}

void share(cairo_t* cr) {
    cairo_set_line_width(cr, 9);
    cairo_move_to(cr, 22, -24);
    cairo_line_to(cr, -20, 0);
    cairo_line_to(cr, 22, 24);
    cairo_stroke(cr);
    circle(cr, 22, -24, 13);
    circle(cr, -20, 0, 13);
    circle(cr, 22, 24, 13);
    cairo_fill(cr);
}

void note(cairo_t* cr) {
    // Two quavers joined by a beam.
    cairo_save(cr);
    // Restoring the state brings back the axes but keeps the path, so the circle added under this
    // tilt and stretch remains a slanted oval. Both note heads are collected this way and filled
    // together.
    cairo_translate(cr, -17, 24);
    cairo_rotate(cr, -0.35);
    cairo_scale(cr, 1.35, 1.0);
    circle(cr, 0, 0, 10);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 23, 16);
    cairo_rotate(cr, -0.35);
    cairo_scale(cr, 1.35, 1.0);
    circle(cr, 0, 0, 10);
    cairo_restore(cr);
    cairo_fill(cr);
    cairo_rectangle(cr, -9, -32, 8, 55);
    cairo_rectangle(cr, 31, -40, 8, 55);
    cairo_fill(cr);
    cairo_move_to(cr, -9, -32);
    cairo_line_to(cr, 39, -42);
    cairo_line_to(cr, 39, -28);
    cairo_line_to(cr, -9, -18);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void speaker(cairo_t* cr) {
    cairo_move_to(cr, -40, -13);
    cairo_line_to(cr, -22, -13);
    cairo_line_to(cr, 2, -34);
    cairo_line_to(cr, 2, 34);
    cairo_line_to(cr, -22, 13);
    cairo_line_to(cr, -40, 13);
    cairo_close_path(cr);
    cairo_set_line_width(cr, 6);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}

void tick(cairo_t* cr) {
    cairo_set_line_width(cr, 17);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, -30, 2);
    cairo_line_to(cr, -9, 24);
    cairo_line_to(cr, 31, -24);
    cairo_stroke(cr);
}

void drawShape(cairo_t* cr, Icon icon, const Rgba& color) {
    setColor(cr, color);
    switch (icon) {
        case Icon::Gear:
            gear(cr);
            break;
        case Icon::House:
            house(cr);
            break;
        case Icon::ArrowLeft:
            // Mirroring the x axis moves the arrow's tip from 38 to -38 and leaves the line width
            // as it is.
            cairo_scale(cr, -1, 1);
            arrowRight(cr);
            break;
        case Icon::ArrowRight:
            arrowRight(cr);
            break;
        case Icon::Retry:
            retry(cr);
            break;
        case Icon::Grid:
            grid(cr);
            break;
        case Icon::Cross:
            cross(cr);
            break;
        case Icon::Play:
            play(cr);
            break;
        case Icon::Gamepad:
            gamepad(cr);
            break;
        case Icon::Star:
            starIcon(cr);
            break;
        case Icon::Share:
            share(cr);
            break;
        case Icon::Note:
            note(cr);
            break;
        case Icon::Speaker:
            speaker(cr);
            break;
        case Icon::Tick:
            tick(cr);
            break;
        case Icon::Padlock:
            padlock(cr);
            break;
    }
    // Saved states do not include the path, so leftovers are dropped here before the next drawing.
    cairo_new_path(cr);
}

// Draws the symbol twice, a soft dark copy a little lower and then the symbol in its colour,
// into a group of its own so that cut-outs in it show what lies under it rather than a hole in
// the button.
void paintWithShadow(cairo_t* cr, double cx, double cy, double size, const Rgba& color, const auto& draw) {
    SavedState saved(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size / 100.0, size / 100.0);
    cairo_push_group(cr);
    {
        SavedState shadow(cr);
        // The offset is in box units and scales with the icon: at size 50 it comes to 1.75.
        cairo_translate(cr, 0, 3.5);
        draw(colors::ink.withAlpha(0.35));
    }
    // The symbol gets a second group because its cut-outs must clear only the symbol; drawn
    // straight into the first group, they would erase the shadow there too.
    cairo_push_group(cr);
    draw(color);
    // The inner group is painted over the shadow in the outer one, and then the two together go
    // onto the caller's picture.
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

}  // namespace

void drawIcon(cairo_t* cr, Icon icon, double cx, double cy, double size, const Rgba& color) {
    paintWithShadow(cr, cx, cy, size, color, [&](const Rgba& c) {
        // The shadow and the symbol start from the same state, so a mirrored axis or a changed
        // fill rule does not outlast one run.
        SavedState s(cr);
        drawShape(cr, icon, c);
    });
}

void drawSoundWaves(cairo_t* cr, double cx, double cy, double size, const Rgba& color) {
    paintWithShadow(cr, cx, cy, size, color, [&](const Rgba& c) {
        SavedState s(cr);
        setColor(cr, c);
        cairo_set_line_width(cr, 8);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // Both arcs share the centre (8, 0) and open to the right, about 52 degrees up and down.
        // Each begins a new sub path, so no line leads to it from an earlier point.
        for (double r : {14.0, 30.0}) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, 8, 0, r, -0.9, 0.9);
            cairo_stroke(cr);
        }
    });
}

void drawOffSlash(cairo_t* cr, double cx, double cy, double size) {
    SavedState s(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size / 100.0, size / 100.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, -38, -38);
    cairo_line_to(cr, 38, 38);
    setColor(cr, colors::white);
    cairo_set_line_width(cr, 20);
    // The path is kept for the second stroke: red of width 11 over white of width 20 leaves a
    // white border of 4.5 units on each side.
    cairo_stroke_preserve(cr);
    setColor(cr, colors::red);
    cairo_set_line_width(cr, 11);
    cairo_stroke(cr);
}

}  // namespace content
