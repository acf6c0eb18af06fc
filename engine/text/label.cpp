/*
 * Keeps a text and its look, with sizes in points, and draws the whole text anew when one of them
 * is set. The setters end in refresh(), which converts to pixels, lays the text out, renders it to
 * a surface and sets the content size back in points. The next draw() turns that surface into a
 * texture, which later draws reuse until another refresh() drops it.
 */
#include "engine/text/label.h"

#include <SDL.h>

#include <cmath>

#include "engine/core/director.h"
#include "engine/text/picture_quad.h"

namespace engine {

namespace {

// Rounds to the nearest pixel: 15 points at a scale of 1.5 are 22.5, which becomes 23.
int pixelsOf(float points) {
    return static_cast<int>(std::lround(points * Director::getInstance().getContentScaleFactor()));
}

// System font names ("Arial", "") stand for the default font; only ".ttf" names are files.
std::string fontFileOf(const std::string& fontName) {
    // The length test keeps a bare ".ttf" from counting as a file. The ending is case-sensitive,
    // so "A.TTF" means the default font.
    const bool isFile = fontName.size() > 4 && fontName.ends_with(".ttf");
    return isFile ? fontName : std::string();
}

}  // namespace

std::unique_ptr<Label> Label::createWithSystemFont(const std::string& text, const std::string& fontName,
                                                   float fontSize, const Size& dimensions,
                                                   TextHAlignment hAlignment, TextVAlignment vAlignment) {
    auto label = createNode<Label>();
    if (!label) return nullptr;
    // The fields are set directly so that one refresh() covers them; the setters would draw the
    // text once each.
    label->text = text;
    label->fontFile = fontFileOf(fontName);
    label->fontSize = fontSize;
    label->dimensions = dimensions;
    label->hAlignment = hAlignment;
    label->vAlignment = vAlignment;
    label->refresh();
    return label;
}

Label::Label() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

bool Label::init() {
    if (!Node::init()) return false;
    refresh();
    return true;
}

void Label::setString(const std::string& value) {
    if (value == text) return;
    text = value;
    refresh();
}

void Label::setSystemFontName(const std::string& fontName) {
    fontFile = fontFileOf(fontName);
    refresh();
}

void Label::setSystemFontSize(float size) {
    fontSize = size;
    refresh();
}

void Label::setDimensions(float width, float height) {
    dimensions = Size(width, height);
    refresh();
}

void Label::setAlignment(TextHAlignment horizontal, TextVAlignment vertical) {
    hAlignment = horizontal;
    vAlignment = vertical;
    refresh();
}

void Label::setTextColor(const Color4B& colour) {
    textColour = colour;
    refresh();
}

void Label::enableOutline(const Color4B& colour, float width) {
    outlineColour = colour;
    outlineSize = std::max(0.0f, width);
    refresh();
}

void Label::refresh() {
    texture.reset();
    const TextStyle style{
        fontFile, std::max(1, pixelsOf(fontSize)), textColour, pixelsOf(outlineSize), outlineColour, false};
    const std::vector<StyledRun> runs = {StyledRun{text, style, {}}};
    const int wrapWidth = dimensions.width > 0 ? pixelsOf(dimensions.width) : 0;
    const TextLayout layout = layOutText(runs, wrapWidth, hAlignment);

    const int width = layout.width;
    const int height = dimensions.height > 0 ? pixelsOf(dimensions.height) : layout.height;
    // With a height of 100 and text 60 high the slack is 40, so the offset is 0, 20 or 40. Text
    // higher than a fixed height makes the slack negative, and the rows that fall outside the
    // picture are cut off.
    const int slack = height - layout.height;
    const int offsetY = vAlignment == TextVAlignment::Top      ? 0
                        : vAlignment == TextVAlignment::Center ? slack / 2
                                                               : slack;
    // Without fragments there is no picture and draw() adds nothing, but the content size is still
    // set below.
    picture = layout.fragments.empty() ? nullptr : renderText(layout, runs, width, height, offsetY);

    const float scale = Director::getInstance().getContentScaleFactor();
    Node::setContentSize(Size(static_cast<float>(width) / scale, static_cast<float>(height) / scale));
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // The surface is released only after the texture exists, so a failed creation is tried again
    // at the next draw.
    if (!texture && picture) {
        texture = Texture::createFromSurface(picture.get());
        if (texture) picture.reset();
    }
    if (!texture) return;
    const Rect rect(Vec2::ZERO, getContentSize());
    renderer.addQuad(texture, pictureQuad(nodeToWorld, rect, Rect(0, 0, 1, 1), tintOf(*this)),
                     BlendFunc::ALPHA_NON_PREMULTIPLIED);
}

}  // namespace engine
