// The pictures of "A for Apple" ... "Z for Zebra" on the level complete board.

#include <cstdio>

#include "content/alphabet.h"
#include "content/draw/fonts.h"
#include "content/draw/shapes.h"
#include "content/pictures/drawn_things.h"
#include "content/pictures/pictures.h"

namespace content {
namespace {

constexpr int kPictureSize = 260;

void drawWordPicture(Canvas& canvas, const FontLibrary& fonts, const LetterWord& entry, int index) {
    cairo_t* cr = canvas.cr();
    const double c = kPictureSize / 2.0;
    // A soft, sunny glow behind every picture ties the emoji and the drawn ones together.
    const Rgba glow = tileColors[static_cast<std::size_t>(index) % tileColors.size()].lighter(0.35);
    setRadialGradient(cr, c, c, c, glow.withAlpha(1.0), glow.withAlpha(0));
    circle(cr, c, c, c);
    cairo_fill(cr);
    const double size = kPictureSize * 0.8;
    if (entry.emoji) {
        drawEmoji(cr, fonts, entry.emoji, c, c, size);
    } else if (std::string_view(entry.word) == "Jug") {
        drawJug(cr, c, c, size);
    } else {
        drawXylophone(cr, c, c, size);
    }
}

}  // namespace

void addWordPictureJobs(JobList& jobs, const PackContext& context) {
    const FontLibrary& fonts = context.fonts;
    for (std::size_t i = 0; i < kLetterWords.size(); ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "animal_%zu.png", i + 1);
        jobs.push_back(
            pictureJob(context, "words", name, kPictureSize, kPictureSize, [&fonts, i](Canvas& canvas) {
                drawWordPicture(canvas, fonts, kLetterWords[i], static_cast<int>(i));
            }));
    }
}

}  // namespace content
