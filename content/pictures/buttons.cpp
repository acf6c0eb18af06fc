// Round buttons with a white symbol, and the two answer buttons of the message popup.

#include <vector>

#include "content/draw/fonts.h"
#include "content/draw/icons.h"
#include "content/draw/shapes.h"
#include "content/pictures/pictures.h"

namespace content {
namespace {

// Room around the disc for its rim and shadow.
constexpr int kButtonSize = 96;
constexpr int kPlaySize = 200;

enum class Extra { None, Waves, Slash, WavesSlash };

struct RoundButton {
    const char* file;
    Rgba color;
    Icon icon;
    int size = kButtonSize;
    Extra extra = Extra::None;
};

const std::vector<RoundButton>& roundButtons() {
    static const std::vector<RoundButton> table{
        {"btn_settings.png", colors::violet, Icon::Gear},
        {"btn_home.png", colors::orange, Icon::House},
        {"btn_back.png", colors::green, Icon::ArrowLeft},
        {"btn_next.png", colors::green, Icon::ArrowRight},
        {"btn_retry.png", hex(0xF5A623), Icon::Retry},
        {"btn_level.png", colors::blue, Icon::Grid},
        {"btn_close.png", colors::red, Icon::Cross},
        {"btn_play.png", colors::green, Icon::Play, kPlaySize},
        {"btn_more_games.png", colors::pink, Icon::Gamepad},
        {"btn_rate.png", hex(0xF7B500), Icon::Star},
        {"btn_share.png", colors::teal, Icon::Share},
        {"btn_music_on.png", colors::blue, Icon::Note},
        {"btn_music_off.png", colors::blue, Icon::Note, kButtonSize, Extra::Slash},
        {"btn_sound_on.png", colors::teal, Icon::Speaker, kButtonSize, Extra::Waves},
        {"btn_sound_off.png", colors::teal, Icon::Speaker, kButtonSize, Extra::Slash},
        {"btn_grownups.png", hex(0x8A94A8), Icon::Padlock},
    };
    return table;
}

void drawRoundButton(Canvas& canvas, const RoundButton& b) {
    cairo_t* cr = canvas.cr();
    const double s = b.size;
    const double r = s * 0.43;
    const double cx = s / 2, cy = s / 2 - s * 0.02;
    raisedShape(
        cr, [&] { circle(cr, cx, cy, r); }, cy - r, cy + r,
        RaisedStyle{.base = b.color, .rimWidth = s * 0.055, .shadowOffset = s * 0.04, .gloss = 0.4});
    const double iconSize = s * 0.54;
    const bool speaker = b.icon == Icon::Speaker;
    // A speaker leaves room on its right for its waves.
    const double iconX = speaker ? cx - s * 0.07 : cx;
    drawIcon(cr, b.icon, iconX, cy, iconSize);
    if (b.extra == Extra::Waves) drawSoundWaves(cr, iconX + s * 0.1, cy, iconSize);
    if (b.extra == Extra::Slash) drawOffSlash(cr, cx, cy, s * 0.55);
}

// The wide answer buttons of the message popup: a tick with "OK", a cross with "Cancel".
struct AnswerButton {
    const char* file;
    Rgba color;
    Icon icon;
    const char* label;
};

void drawAnswerButton(Canvas& canvas, const FontLibrary& fonts, const AnswerButton& b) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    const double x = 6, y = 4, bw = w - 12, bh = h - 14;
    raisedShape(
        cr, [&] { roundedRect(cr, x, y, bw, bh, bh / 2); }, y, y + bh,
        RaisedStyle{.base = b.color, .rimWidth = 5, .shadowOffset = 5, .gloss = 0.4});
    const TextStyle text{.font = Font::Letters,
                         .size = 34,
                         .fill = colors::white,
                         .outline = b.color.darker(0.45),
                         .outlineWidth = 5};
    const InkSize ink = measureText(cr, fonts, b.label, text);
    const double iconSize = bh * 0.62;
    const double gap = 10;
    const double left = (w - (iconSize + gap + ink.width)) / 2;
    const double cy = y + bh / 2;
    drawIcon(cr, b.icon, left + iconSize / 2, cy, iconSize);
    drawText(cr, fonts, b.label, left + iconSize + gap + ink.width / 2, cy, text);
}

}  // namespace

void addButtonJobs(JobList& jobs, const PackContext& context) {
    for (const RoundButton& b : roundButtons())
        jobs.push_back(pictureJob(context, "buttons", b.file, b.size, b.size,
                                  [b](Canvas& canvas) { drawRoundButton(canvas, b); }));
    const FontLibrary& fonts = context.fonts;
    for (const AnswerButton& b : {AnswerButton{"btn_yes_exit.png", colors::green, Icon::Tick, "OK"},
                                  AnswerButton{"btn_no_exit.png", colors::red, Icon::Cross, "Cancel"}})
        jobs.push_back(pictureJob(context, "buttons", b.file, 210, 92,
                                  [b, &fonts](Canvas& canvas) { drawAnswerButton(canvas, fonts, b); }));
}

}  // namespace content
