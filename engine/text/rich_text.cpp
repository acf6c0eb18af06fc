/*
 * Shows parsed markup as one picture and makes its links react to touches. Measuring and drawing
 * are separate stages: layOut() sets the content size and link areas and stores its result in
 * unrendered, and prepareToShow() turns that into a surface and then a texture. A change of size
 * or wrapping runs layOut() again, which discards the later stages until draw() or prepareToShow()
 * rebuilds them. Touches are tested against the link areas, so they do not depend on the text
 * having been drawn.
 */
#include "engine/text/rich_text.h"

#include <cmath>

#include "engine/core/director.h"
#include "engine/events/event_listener.h"
#include "engine/text/picture_quad.h"
#include "engine/trace/log.h"

namespace engine {

namespace {

float contentScale() {
    return Director::getInstance().getContentScaleFactor();
}

int pixelsOf(float points) {
    return static_cast<int>(std::lround(points * contentScale()));
}

}  // namespace

std::unique_ptr<RichText> RichText::createWithMarkup(std::string_view markup,
                                                     const RichTextDefaults& defaults, LinkHandler onLink) {
    auto text = createNode<RichText>();
    if (!text) return nullptr;
    MarkupParse parsed = parseMarkup(markup);
    if (!parsed.error.empty()) {
        log("text: rich text markup error at byte %zu (%s); showing the text before it", parsed.errorOffset,
            parsed.error.c_str());
    }
    // The elements and defaults must be in place before layOut(), which builds its runs from them.
    text->elements = std::move(parsed.elements);
    text->defaults = defaults;
    text->onLink = std::move(onLink);
    text->layOut();
    return text;
}

RichText::RichText() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

bool RichText::init() {
    if (!Node::init()) return false;
    auto listener = EventListenerTouchOneByOne::create();
    // Not swallowed: the screen or popup under the text still sees every touch.
    listener->onTouchBegan = [this](Touch* touch, Event*) {
        // The address is remembered rather than the area, because a new layout during the touch
        // replaces the areas.
        pressedLink = linkAt(convertToNodeSpace(touch->getLocation()));
        return pressedLink.has_value();
    };
    listener->onTouchEnded = [this](Touch* touch, Event*) {
        // Moving from an optional leaves it holding a value, so the member is reset explicitly.
        // This happens before the handler runs, since nothing of this node may be used after it.
        const std::optional<std::string> pressed = std::move(pressedLink);
        pressedLink.reset();
        // Addresses are compared, so a link wrapped over two lines may be pressed on one line and
        // released on the other.
        if (pressed && linkAt(convertToNodeSpace(touch->getLocation())) == pressed && onLink) {
            const LinkHandler handler = onLink;  // the handler may remove this node
            handler(*pressed);
        }
    };
    listener->onTouchCancelled = [this](Touch*, Event*) { pressedLink.reset(); };
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(std::move(listener),
                                                                                        this);
    return true;
}

void RichText::ignoreContentAdaptWithSize(bool ignore) {
    adaptToContent = ignore;
    layOut();
}

// The size is only a request: layOut() decides the real content size, and while the text adapts to
// its content the request is stored without effect.
void RichText::setContentSize(const Size& size) {
    requestedSize = size;
    layOut();
}

std::string RichText::getDisplayedText() const {
    std::string shown;
    for (const MarkupElement& element : elements) {
        if (const auto* text = std::get_if<MarkupText>(&element)) {
            shown += text->text;
        } else {
            shown += '\n';
        }
    }
    return shown;
}

std::optional<std::string> RichText::linkAt(Vec2 nodePoint) const {
    for (const LinkArea& link : links) {
        if (link.rect.containsPoint(nodePoint)) return link.url;
    }
    return std::nullopt;
}

std::vector<StyledRun> RichText::runs() const {
    const auto styleOf = [this](const MarkupStyle& style) {
        TextStyle look;
        look.fontFile = defaults.fontFile;
        // The markup's own size wins over the default, and a size that rounds to 0 is raised to 1
        // pixel.
        look.pixelSize = std::max(1, pixelsOf(style.fontSize.value_or(defaults.fontSize)));
        look.colour = style.colour.value_or(defaults.colour);
        look.underline = !style.href.empty();
        return look;
    };
    std::vector<StyledRun> runs;
    for (const MarkupElement& element : elements) {
        if (const auto* text = std::get_if<MarkupText>(&element)) {
            runs.push_back(StyledRun{text->text, styleOf(text->style), text->style.href});
        } else {
            // The break carries a style so that an empty line can take its height from that
            // style's font.
            runs.push_back(StyledRun{"\n", styleOf(std::get<MarkupLineBreak>(element).style), {}});
        }
    }
    return runs;
}

void RichText::layOut() {
    texture.reset();
    links.clear();
    std::vector<StyledRun> styled = runs();
    // Until a width is set, text that does not adapt has nothing to wrap at either.
    const bool wraps = !adaptToContent && requestedSize.width > 0;
    // At least 1, because layOutText() takes 0 as no wrapping, and a tiny width can round to 0.
    const int wrapWidth = wraps ? std::max(1, pixelsOf(requestedSize.width)) : 0;
    TextLayout layout = layOutText(styled, wrapWidth, TextHAlignment::Left);
    const int height =
        !adaptToContent && requestedSize.height > 0 ? pixelsOf(requestedSize.height) : layout.height;
    picture.reset();
    unrendered.reset();

    const float scale = contentScale();
    // Fragments count y down from the picture's top, node space counts up from the bottom. In a
    // picture 100 high, a fragment at y 10 with height 20 has its lower edge at 100 - 10 - 20 = 70
    // pixels, which is 35 points at a scale of 2. A link over several fragments gets one area for
    // each.
    for (const PlacedFragment& fragment : layout.fragments) {
        if (styled[fragment.run].link.empty()) continue;
        links.push_back(LinkArea{
            Rect(static_cast<float>(fragment.x) / scale,
                 static_cast<float>(height - fragment.y - fragment.height) / scale,
                 static_cast<float>(fragment.width) / scale, static_cast<float>(fragment.height) / scale),
            styled[fragment.run].link});
    }
    // The base class is called by name because this class's override would store the size as a
    // request and call layOut() again, without end.
    Node::setContentSize(Size(static_cast<float>(layout.width) / scale, static_cast<float>(height) / scale));
    // This comes last because it moves out the layout and runs read above. They are kept together
    // since fragments name their run by index.
    if (!layout.fragments.empty()) unrendered = Unrendered{std::move(layout), std::move(styled), height};
}

void RichText::prepareToShow() {
    if (unrendered) {
        picture =
            renderText(unrendered->layout, unrendered->runs, unrendered->layout.width, unrendered->height);
        unrendered.reset();
    }
    // A surface whose texture could not be created stays here for the next attempt.
    if (!texture && picture) {
        texture = Texture::createFromSurface(picture.get());
        if (texture) picture.reset();
    }
}

void RichText::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    prepareToShow();
    if (!texture) return;
    renderer.addQuad(
        texture,
        pictureQuad(nodeToWorld, Rect(Vec2::ZERO, getContentSize()), Rect(0, 0, 1, 1), tintOf(*this)),
        BlendFunc::ALPHA_NON_PREMULTIPLIED);
}

}  // namespace engine
