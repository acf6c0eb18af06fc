#include "content/font/bitmap_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/draw/canvas.h"
#include "content/draw/fonts.h"
#include "content/draw/shapes.h"

namespace content {
namespace {

constexpr int kPixelSize = 64;
constexpr int kPageWidth = 1024;
constexpr int kPad = 5;      // room for the edge around each glyph's ink
constexpr int kSpacing = 2;  // between glyphs on the page
constexpr double kEdge = 6;  // width of the white edge's stroke (half of it lies outside)
constexpr char32_t kFirst = 32, kLast = 126;
constexpr const char* kPageFile = "font.png";

struct GlyphBox {
    char32_t code;
    int inkLeft, inkTop, inkWidth, inkHeight;  // from the pen position, y up, in pixels
    int advance;
    int x = 0, y = 0;  // place on the page, top-left, y down
    int width() const { return inkWidth > 0 ? inkWidth + 2 * kPad : 0; }
    int height() const { return inkHeight > 0 ? inkHeight + 2 * kPad : 0; }
};

struct FreeTypeFace {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    explicit FreeTypeFace(const std::filesystem::path& file) {
        if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, file.c_str(), 0, &face) != 0)
            throw std::runtime_error("cannot open " + file.string());
        FT_Set_Pixel_Sizes(face, 0, kPixelSize);
    }
    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;
    ~FreeTypeFace() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

int pixels(FT_Pos v) {
    return static_cast<int>(std::lround(v / 64.0));
}
int pixelsDown(FT_Pos v) {
    return static_cast<int>(std::floor(v / 64.0));
}
int pixelsUp(FT_Pos v) {
    return static_cast<int>(std::ceil(v / 64.0));
}

std::vector<GlyphBox> measure(FT_Face face) {
    std::vector<GlyphBox> boxes;
    for (char32_t c = kFirst; c <= kLast; ++c) {
        if (FT_Load_Char(face, c, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
            throw std::runtime_error("Andika has no glyph for " + std::to_string(c));
        const FT_Glyph_Metrics& m = face->glyph->metrics;
        const int left = pixelsDown(m.horiBearingX), top = pixelsUp(m.horiBearingY);
        const int right = pixelsUp(m.horiBearingX + m.width), bottom = pixelsDown(m.horiBearingY - m.height);
        const bool ink = m.width > 0 && m.height > 0;
        boxes.push_back(
            {c, left, top, ink ? right - left : 0, ink ? top - bottom : 0, pixels(face->glyph->advance.x)});
    }
    return boxes;
}

// Rows of glyphs from left to right; returns the page height, a power of two.
int pack(std::vector<GlyphBox>& boxes) {
    int x = kSpacing, y = kSpacing, rowHeight = 0;
    for (GlyphBox& b : boxes) {
        if (b.width() == 0) continue;
        if (x + b.width() + kSpacing > kPageWidth) {
            x = kSpacing;
            y += rowHeight + kSpacing;
            rowHeight = 0;
        }
        b.x = x;
        b.y = y;
        x += b.width() + kSpacing;
        rowHeight = std::max(rowHeight, b.height());
    }
    int height = 64;
    while (height < y + rowHeight + kSpacing) height *= 2;
    return height;
}

void drawPage(const std::vector<GlyphBox>& boxes, int height, const FontLibrary& fonts,
              const std::filesystem::path& file) {
    Canvas page(kPageWidth, height);
    cairo_t* cr = page.cr();
    cairo_set_font_face(cr, fonts.face(Font::Letters));
    cairo_set_font_size(cr, kPixelSize);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    for (const GlyphBox& b : boxes) {
        if (b.width() == 0) continue;
        const char text[2] = {static_cast<char>(b.code), 0};
        cairo_move_to(cr, b.x + kPad - b.inkLeft, b.y + kPad + b.inkTop);
        cairo_text_path(cr, text);
        setColor(cr, colors::white);
        cairo_set_line_width(cr, kEdge);
        cairo_stroke_preserve(cr);
        setColor(cr, colors::violet.darker(0.4));
        cairo_fill(cr);
    }
    page.writePng(file);
}

std::string description(FT_Face face, const std::vector<GlyphBox>& boxes, int pageHeight) {
    const int base = pixels(face->size->metrics.ascender);
    const int lineHeight = pixels(face->size->metrics.height);
    std::string text =
        "info face=\"Andika Bold\" size=" + std::to_string(kPixelSize) +
        " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=" +
        std::to_string(kSpacing) + "," + std::to_string(kSpacing) + "\n";
    text += "common lineHeight=" + std::to_string(lineHeight) + " base=" + std::to_string(base) +
            " scaleW=" + std::to_string(kPageWidth) + " scaleH=" + std::to_string(pageHeight) +
            " pages=1 packed=0\n";
    text += std::string("page id=0 file=\"") + kPageFile + "\"\n";
    text += "chars count=" + std::to_string(boxes.size()) + "\n";
    for (const GlyphBox& b : boxes) {
        const bool ink = b.width() > 0;
        text += "char id=" + std::to_string(b.code) + " x=" + std::to_string(b.x) +
                " y=" + std::to_string(b.y) + " width=" + std::to_string(b.width()) +
                " height=" + std::to_string(b.height()) +
                " xoffset=" + std::to_string(ink ? b.inkLeft - kPad : 0) +
                " yoffset=" + std::to_string(ink ? base - b.inkTop - kPad : 0) +
                " xadvance=" + std::to_string(b.advance) + " page=0 chnl=15\n";
    }
    std::vector<std::string> kernings;
    if (FT_HAS_KERNING(face)) {
        for (const GlyphBox& a : boxes)
            for (const GlyphBox& b : boxes) {
                FT_Vector k;
                if (FT_Get_Kerning(face, FT_Get_Char_Index(face, a.code), FT_Get_Char_Index(face, b.code),
                                   FT_KERNING_UNSCALED, &k) != 0)
                    continue;
                const int amount = pixels(FT_MulFix(k.x, face->size->metrics.x_scale));
                if (amount != 0)
                    kernings.push_back("kerning first=" + std::to_string(a.code) + " second=" +
                                       std::to_string(b.code) + " amount=" + std::to_string(amount) + "\n");
            }
    }
    if (!kernings.empty()) {
        text += "kernings count=" + std::to_string(kernings.size()) + "\n";
        for (const auto& line : kernings) text += line;
    }
    return text;
}

void writeBitmapFont(const PackContext& context) {
    const FreeTypeFace ft(FontLibrary::file(Font::Letters));
    std::vector<GlyphBox> boxes = measure(ft.face);
    const int height = pack(boxes);
    drawPage(boxes, height, context.fonts, context.paths.res / kPageFile);
    std::ofstream out(context.paths.res / "font.fnt", std::ios::binary);
    out << description(ft.face, boxes, height);
    if (!out) throw std::runtime_error("cannot write font.fnt");
}

}  // namespace

void addBitmapFontJobs(JobList& jobs, const PackContext& context) {
    jobs.push_back(Job{"font", "font.fnt", [&context] { writeBitmapFont(context); }});
}

}  // namespace content
