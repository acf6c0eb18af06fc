#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/texture.h"
#include "engine/parse/markup.h"
#include "engine/text/text_layout.h"
#include "engine/text/text_node.h"

namespace engine {

class EventListenerTouchOneByOne;

// The look of text that the markup leaves unstyled.
struct RichTextDefaults {
    std::string fontFile;  // empty: the default font
    float fontSize = 24.0f;
    Color4B colour = Color4B::WHITE;
};

// Text from the small markup (<font size color>, <br/>, <a href>) in the default TrueType
// font. Link text is underlined; a touch that begins and ends on a link's text calls the link
// handler with its address. A markup error is logged, and the text read before it is shown.
// Anchor (0.5, 0.5).
class RichText : public TextNode {
  public:
    using LinkHandler = std::function<void(const std::string& url)>;

    // A link's text on screen, in node space.
    struct LinkArea {
        Rect rect;
        std::string url;
    };

    static std::unique_ptr<RichText> createWithMarkup(std::string_view markup,
                                                      const RichTextDefaults& defaults = {},
                                                      LinkHandler onLink = {});

    RichText();
    bool init() override;

    // True (the start): the content size follows the text, and lines break only at <br/>.
    // False: lines wrap at the width of the content size set with setContentSize (none while it
    // is 0), and a height of 0 there means as high as the text.
    void ignoreContentAdaptWithSize(bool ignore);
    void setContentSize(const Size& size) override;
    void setLinkHandler(LinkHandler handler) { onLink = std::move(handler); }

    std::string getDisplayedText() const override;
    const std::vector<MarkupElement>& getElements() const { return elements; }
    const std::vector<LinkArea>& getLinkAreas() const { return links; }
    // The address of the link at a point of node space, if any.
    std::optional<std::string> linkAt(Vec2 nodePoint) const;

    // Draws the text into its texture now (it is otherwise drawn when first shown), so that a
    // screen can have that done in a frame before the one that shows it.
    void prepareToShow();
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  private:
    void layOut();
    std::vector<StyledRun> runs() const;

    std::vector<MarkupElement> elements;
    RichTextDefaults defaults;
    bool adaptToContent = true;
    Size requestedSize;
    LinkHandler onLink;
    std::vector<LinkArea> links;
    std::optional<std::string> pressedLink;

    // The text laid out and not drawn yet: it is drawn into a picture when it is first shown, so
    // that setting it up (the markup, then how it wraps and how wide it is, each laying it out
    // again) draws it once.
    struct Unrendered {
        TextLayout layout;
        std::vector<StyledRun> runs;
        int height = 0;
    };
    std::optional<Unrendered> unrendered;
    SurfacePtr picture;  // kept until the renderer has taken it as a texture
    std::shared_ptr<Texture> texture;
};

}  // namespace engine
