/*
 * Loads the font files through FreeType into Cairo faces and uses them to measure, fit and paint
 * single lines of text and emoji. The text functions share useFont(), so measuring and painting
 * see the same face, size and options, and a Cairo save and restore around it leaves the caller's
 * font as it was. Painting centres the ink box, not the baseline and advance.
 */
#include "content/draw/fonts.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <stdexcept>
#include <string>

#include "content/draw/shapes.h"

namespace content {
namespace {

// Cairo tells user data apart by the address of the key; its content plays no part.
const cairo_user_data_key_t kFaceKey{};

FT_Library asLibrary(void* p) {
    return static_cast<FT_Library>(p);
}

cairo_font_face_t* openFace(FT_Library lib, Font font) {
    const auto path = FontLibrary::file(font);
    FT_Face face = nullptr;
    if (FT_New_Face(lib, path.c_str(), 0, &face) != 0)
        throw std::runtime_error("cannot open the font " + path.string() +
                                 " (scripts/packages.txt lists its package)");
    // The emoji font needs FT_LOAD_COLOR to deliver its colours; the letter fonts are loaded
    // without hinting, so their shapes stay in proportion at different sizes.
    const int flags = font == Font::Emoji ? FT_LOAD_COLOR : FT_LOAD_NO_HINTING;
    cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(face, flags);
    // The FreeType face lives as long as Cairo keeps its face.
    cairo_font_face_set_user_data(cairoFace, &kFaceKey, face,
                                  [](void* f) { FT_Done_Face(static_cast<FT_Face>(f)); });
    return cairoFace;
}

// Sets the font and size; the options are fixed so the ink is the same on every machine.
void useFont(cairo_t* cr, const FontLibrary& fonts, Font font, double size) {
    cairo_set_font_face(cr, fonts.face(font));
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

}  // namespace

FontLibrary::FontLibrary() {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) throw std::runtime_error("FreeType does not start");
    library = lib;
    // The enum value is the array index that face() uses, so a new font needs an entry in this
    // list, room in the array and a case in file().
    for (Font font : {Font::Letters, Font::LettersSoft, Font::Emoji})
        faces[static_cast<std::size_t>(font)] = openFace(lib, font);
}

FontLibrary::~FontLibrary() {
    // The library's own references go first. Cairo's reset below expects that no Cairo object is
    // still in use, so drawing has to be over by now.
    for (auto* face : faces)
        if (face) cairo_font_face_destroy(face);
    // Cairo keeps recently used fonts in caches of its own; empty them so that the FreeType faces
    // are released before the library that made them.
    cairo_debug_reset_static_data();
    FT_Done_FreeType(asLibrary(library));
}

std::filesystem::path FontLibrary::file(Font font) {
    switch (font) {
        case Font::Letters:
            return "/usr/share/fonts/truetype/andika/Andika-Bold.ttf";
        case Font::LettersSoft:
            return "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";
        case Font::Emoji:
            return "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    }
    return {};
}

InkSize measureText(cairo_t* cr, const FontLibrary& fonts, std::string_view utf8, const TextStyle& style) {
    cairo_save(cr);
    useFont(cr, fonts, style.font, style.size);
    cairo_text_extents_t e;
    // A string_view need not end with a zero, which Cairo's text calls require, hence the copy.
    const std::string text(utf8);
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_restore(cr);
    // A stroke is centred on the glyph's edge, so half the outline sticks out on each side and its
    // full width is added once per direction; the shadow adds to the height alone. Ink of 80 x 30
    // with outline 6 and shadow 4 measures 86 x 40.
    return {e.width + style.outlineWidth, e.height + style.outlineWidth + style.shadowOffset};
}

double textAdvance(cairo_t* cr, const FontLibrary& fonts, std::string_view utf8, const TextStyle& style) {
    cairo_save(cr);
    useFont(cr, fonts, style.font, style.size);
    cairo_text_extents_t e;
    const std::string text(utf8);
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_restore(cr);
    // Unlike the ink width, the advance includes the space around the letters; outline and shadow
    // do not enter into it.
    return e.x_advance;
}

double fitTextSize(cairo_t* cr, const FontLibrary& fonts, std::string_view utf8, TextStyle style,
                   double maxWidth, double maxHeight) {
    const double wanted = style.size;
    // Measures once at size 100 and scales from there, with the incoming size as the upper limit.
    // Ink of 250 x 80 for a box of 200 x 100 gives k = min(0.8, 1.25) = 0.8 and so size 80, or the
    // wanted size if that is smaller. The floor of 1 prevents a division by zero for text without
    // ink.
    style.size = 100;
    const InkSize ink = measureText(cr, fonts, utf8, style);
    const double k = std::min(maxWidth / std::max(ink.width, 1.0), maxHeight / std::max(ink.height, 1.0));
    return std::min(wanted, 100 * k);
}

void drawText(cairo_t* cr, const FontLibrary& fonts, std::string_view utf8, double cx, double cy,
              const TextStyle& style) {
    const std::string text(utf8);
    cairo_save(cr);
    useFont(cr, fonts, style.font, style.size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // The bearings lead from the pen to the corner of the ink box, so they are taken off again.
    // With cx 100, x_bearing 2 and width 40 the pen starts at 78 and the ink spans 80 to 120.
    const double x = cx - e.x_bearing - e.width / 2;
    const double y = cy - e.y_bearing - e.height / 2;
    const auto path = [&] {
        cairo_move_to(cr, x, y);
        cairo_text_path(cr, text.c_str());
    };
    if (style.shadowOffset > 0) {
        cairo_new_path(cr);
        cairo_translate(cr, 0, style.shadowOffset);
        path();
        setColor(cr, colors::shadow);
        cairo_set_line_width(cr, style.outlineWidth);
        cairo_fill_preserve(cr);
        if (style.outlineWidth > 0) cairo_stroke(cr);
        cairo_translate(cr, 0, -style.shadowOffset);
    }
    cairo_new_path(cr);
    path();
    if (style.outlineWidth > 0) {
        setColor(cr, style.outline);
        cairo_set_line_width(cr, style.outlineWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // The outline is stroked before the fill, so an opaque fill covers its inner half and the
        // letters keep their weight.
        cairo_stroke_preserve(cr);
    }
    setColor(cr, style.fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

void drawEmoji(cairo_t* cr, const FontLibrary& fonts, std::string_view utf8, double cx, double cy,
               double size) {
    const std::string text(utf8);
    constexpr double kProbe = 100;
    cairo_save(cr);
    useFont(cr, fonts, Font::Emoji, kProbe);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // The longer side decides: ink of 125 x 110 at the probe size and a wanted size of 50 give k =
    // 0.4, a picture of 50 x 44.
    const double k = size / std::max({e.width, e.height, 1.0});
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, k, k);
    cairo_move_to(cr, -e.x_bearing - e.width / 2, -e.y_bearing - e.height / 2);
    // The glyph is shown directly instead of filled as a path, because a path would carry none of
    // its colours.
    cairo_show_text(cr, text.c_str());
    cairo_restore(cr);
}

}  // namespace content
