#pragma once

#include <cairo.h>

#include <array>
#include <filesystem>
#include <string_view>

#include "content/draw/palette.h"

namespace content {

enum class Font {
    Letters,      // Andika Bold: made for beginning readers (single-storey a and g)
    LettersSoft,  // Andika Regular
    Emoji,        // Noto Color Emoji: the word and object pictures
};

// The font files, with their Cairo faces, shared by every job for the whole run. Cairo guards a
// face with its own lock while it renders, so one face may be used by all threads.
class FontLibrary {
  public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    cairo_font_face_t* face(Font font) const { return faces[static_cast<std::size_t>(font)]; }
    static std::filesystem::path file(Font font);

  private:
    void* library;  // FT_Library, kept out of this header
    std::array<cairo_font_face_t*, 3> faces{};
};

// How a line of text is painted: outline under the fill, optional drop shadow under both.
struct TextStyle {
    Font font = Font::Letters;
    double size = 40;
    Rgba fill = colors::white;
    Rgba outline = colors::ink;
    double outlineWidth = 0;
    double shadowOffset = 0;
};

// Paints one line of text with the centre of its ink box at (cx, cy).
void drawText(cairo_t* cr, const FontLibrary& fonts, std::string_view utf8, double cx, double cy,
              const TextStyle& style);

// The size of the ink box of a line of text at the given style's size.
struct InkSize {
    double width, height;
};
InkSize measureText(cairo_t* cr, const FontLibrary& fonts, std::string_view utf8, const TextStyle& style);

// How far the pen moves after the text: where the next letter of a word starts.
double textAdvance(cairo_t* cr, const FontLibrary& fonts, std::string_view utf8, const TextStyle& style);

// The largest font size up to maxSize at which the text's ink fits the box.
double fitTextSize(cairo_t* cr, const FontLibrary& fonts, std::string_view utf8, TextStyle style,
                   double maxWidth, double maxHeight);

// Paints one emoji (UTF-8, a single picture) scaled so that its ink fits a square of the given
// size, centred at (cx, cy).
void drawEmoji(cairo_t* cr, const FontLibrary& fonts, std::string_view utf8, double cx, double cy,
               double size);

}  // namespace content
