#include "engine/text/label.h"

#include <SDL.h>

#include <cmath>

#include "engine/core/director.h"
#include "engine/text/picture_quad.h"

namespace engine {

namespace {

int pixelsOf(float points) {
    return static_cast<int>(std::lround(points * Director::getInstance().getContentScaleFactor()));
}

// System font names ("Arial", "") stand for the default font; only ".ttf" names are files.
std::string fontFileOf(const std::string& fontName) {
    const bool isFile = fontName.size() > 4 && fontName.ends_with(".ttf");
    return isFile ? fontName : std::string();
}

}  // namespace

std::unique_ptr<Label> Label::createWithSystemFont(const std::string& text, const std::string& fontName,
                                                   float fontSize, const Size& dimensions,
                                                   TextHAlignment hAlignment, TextVAlignment vAlignment) {
    auto label = createNode<Label>();
    if (!label) return nullptr;
    label->text_ = text;
    label->fontFile_ = fontFileOf(fontName);
    label->fontSize_ = fontSize;
    label->dimensions_ = dimensions;
    label->hAlignment_ = hAlignment;
    label->vAlignment_ = vAlignment;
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

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    refresh();
}

void Label::setSystemFontName(const std::string& fontName) {
    fontFile_ = fontFileOf(fontName);
    refresh();
}

void Label::setSystemFontSize(float size) {
    fontSize_ = size;
    refresh();
}

void Label::setDimensions(float width, float height) {
    dimensions_ = Size(width, height);
    refresh();
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    refresh();
}

void Label::setTextColor(const Color4B& colour) {
    textColour_ = colour;
    refresh();
}

void Label::enableOutline(const Color4B& colour, float width) {
    outlineColour_ = colour;
    outlineSize_ = std::max(0.0f, width);
    refresh();
}

void Label::refresh() {
    texture_.reset();
    const TextStyle style{fontFile_,      std::max(1, pixelsOf(fontSize_)),
                          textColour_,    pixelsOf(outlineSize_),
                          outlineColour_, false};
    const std::vector<StyledRun> runs = {StyledRun{text_, style, {}}};
    const int wrapWidth = dimensions_.width > 0 ? pixelsOf(dimensions_.width) : 0;
    const TextLayout layout = layOutText(runs, wrapWidth, hAlignment_);

    const int width = layout.width;
    const int height = dimensions_.height > 0 ? pixelsOf(dimensions_.height) : layout.height;
    const int slack = height - layout.height;
    const int offsetY = vAlignment_ == TextVAlignment::Top      ? 0
                        : vAlignment_ == TextVAlignment::Center ? slack / 2
                                                                : slack;
    picture_ = layout.fragments.empty() ? nullptr : renderText(layout, runs, width, height, offsetY);

    const float scale = Director::getInstance().getContentScaleFactor();
    Node::setContentSize(Size(static_cast<float>(width) / scale, static_cast<float>(height) / scale));
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!texture_ && picture_) {
        texture_ = Texture::createFromSurface(picture_.get());
        if (texture_) picture_.reset();
    }
    if (!texture_) return;
    const Rect rect(Vec2::ZERO, getContentSize());
    renderer.addQuad(texture_, pictureQuad(nodeToWorld, rect, Rect(0, 0, 1, 1), tintOf(*this)),
                     BlendFunc::ALPHA_NON_PREMULTIPLIED);
}

}  // namespace engine
