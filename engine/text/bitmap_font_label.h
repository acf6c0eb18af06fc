#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/parse/bitmap_font.h"
#include "engine/text/bitmap_text_layout.h"
#include "engine/text/text_node.h"

namespace engine {

class Texture;

// Text drawn from the pictures of a bitmap font (a BMFont text ".fnt" file and its page
// pictures, which lie beside it). Lines break only at '\n'. A font size scales the glyphs from
// the size the font was made at. Anchor (0.5, 0.5).
class BitmapFontLabel : public TextNode {
  public:
    // Null (and one log line) when the font file is missing or malformed or a page picture is missing.
    static std::unique_ptr<BitmapFontLabel> create(const std::string& text, const std::string& fontFile,
                                                   TextHAlignment alignment = TextHAlignment::Left);
    // The font's page pictures, which a label decodes when first drawn: a screen has them read
    // ahead. None when the font cannot be used (said once in the log, as create says it).
    static std::vector<std::string> picturesOf(const std::string& fontFile);

    BitmapFontLabel();

    void setString(const std::string& value);
    const std::string& getString() const { return text; }
    std::string getDisplayedText() const override { return text; }

    // The height of a line of text in points; 0 or less for the font's own size.
    void setFontSize(float size);
    float getFontSize() const;
    void setAlignment(TextHAlignment value);

    const std::vector<PlacedGlyph>& getGlyphs() const { return glyphs; }
    const std::string& getFontFile() const { return fontFile; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  private:
    void layOut();

    std::string text;
    std::string fontFile;
    std::shared_ptr<const BitmapFontDescription> font;
    std::vector<std::string> pageFiles;
    std::vector<std::shared_ptr<Texture>> pages;  // loaded at the first draw
    float fontSize = 0.0f;
    TextHAlignment alignment = TextHAlignment::Left;
    std::vector<PlacedGlyph> glyphs;
};

}  // namespace engine
