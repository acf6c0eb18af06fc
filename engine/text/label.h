#pragma once

#include <memory>
#include <string>

#include "engine/core/texture.h"
#include "engine/text/text_layout.h"
#include "engine/text/text_node.h"

namespace engine {

// Text in a TrueType font (SDL2_ttf): size, wrap width, alignment, colour and outline. The text
// is drawn into one picture whenever it or its look changes; the content size is the picture's
// (or the fixed dimensions). Anchor (0.5, 0.5).
class Label : public TextNode {
  public:
    // fontName: empty or a system font name for the default font, or a ".ttf" resource file.
    // dimensions: width 0 for no wrapping, height 0 for as high as the text.
    static std::unique_ptr<Label> createWithSystemFont(const std::string& text, const std::string& fontName,
                                                       float fontSize, const Size& dimensions = Size::ZERO,
                                                       TextHAlignment hAlignment = TextHAlignment::Left,
                                                       TextVAlignment vAlignment = TextVAlignment::Top);

    Label();
    bool init() override;

    void setString(const std::string& value);
    const std::string& getString() const { return text; }
    std::string getDisplayedText() const override { return text; }

    void setSystemFontName(const std::string& fontName);
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return fontSize; }
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return dimensions; }
    void setAlignment(TextHAlignment horizontal, TextVAlignment vertical);
    TextHAlignment getHorizontalAlignment() const { return hAlignment; }
    TextVAlignment getVerticalAlignment() const { return vAlignment; }
    void setTextColor(const Color4B& colour);
    const Color4B& getTextColor() const { return textColour; }
    // An outline of the given width in points around every glyph; 0 removes it.
    void enableOutline(const Color4B& colour, float width);
    float getOutlineSize() const { return outlineSize; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  private:
    void refresh();

    std::string text;
    std::string fontFile;
    float fontSize = 24.0f;
    Size dimensions;
    TextHAlignment hAlignment = TextHAlignment::Left;
    TextVAlignment vAlignment = TextVAlignment::Top;
    Color4B textColour = Color4B::WHITE;
    Color4B outlineColour = Color4B::BLACK;
    float outlineSize = 0.0f;

    SurfacePtr picture;  // kept until the renderer has taken it as a texture
    std::shared_ptr<Texture> texture;
};

}  // namespace engine
