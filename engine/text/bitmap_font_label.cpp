#include "engine/text/bitmap_font_label.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/core/director.h"
#include "engine/core/resources.h"
#include "engine/files/resource_files.h"
#include "engine/text/picture_quad.h"
#include "engine/text/utf8.h"
#include "engine/trace/log.h"

namespace engine {

namespace {

// Parsed fonts by file name: every label of a font shares one description.
std::shared_ptr<const BitmapFontDescription> loadFont(const std::string& fontFile) {
    static std::map<std::string, std::shared_ptr<const BitmapFontDescription>> fonts;
    if (const auto loaded = fonts.find(fontFile); loaded != fonts.end()) return loaded->second;
    const std::optional<std::string> text = resourceFiles().read(fontFile);
    if (!text) {
        logText("text: cannot find bitmap font " + fontFile);
        return nullptr;
    }
    BitmapFontParse parsed = parseBitmapFont(*text);
    if (!parsed.font) {
        logText("text: bitmap font " + fontFile + " is malformed: " + parsed.error);
        return nullptr;
    }
    auto font = std::make_shared<const BitmapFontDescription>(std::move(*parsed.font));
    fonts.emplace(fontFile, font);
    return font;
}

// Page pictures are named relative to the font file's folder.
std::string pageFileOf(const std::string& fontFile, const std::string& page) {
    const std::size_t slash = fontFile.rfind('/');
    return slash == std::string::npos ? page : fontFile.substr(0, slash + 1) + page;
}

void reportMissingGlyph(const std::string& fontFile, char32_t code) {
    static std::set<std::pair<std::string, char32_t>> reported;
    if (!reported.insert({fontFile, code}).second) return;
    log("text: bitmap font %s has no character U+%04X", fontFile.c_str(), static_cast<unsigned>(code));
}

}  // namespace

std::unique_ptr<BitmapFontLabel> BitmapFontLabel::create(const std::string& text, const std::string& fontFile,
                                                         TextHAlignment alignment) {
    std::shared_ptr<const BitmapFontDescription> font = loadFont(fontFile);
    if (!font) return nullptr;
    std::vector<std::string> pageFiles;
    for (const std::string& page : font->pages) {
        pageFiles.push_back(pageFileOf(fontFile, page));
        if (!resolveResource(pageFiles.back())) {
            logText("text: cannot find page " + pageFiles.back() + " of bitmap font " + fontFile);
            return nullptr;
        }
    }
    auto label = createNode<BitmapFontLabel>();
    if (!label) return nullptr;
    label->text_ = text;
    label->fontFile_ = fontFile;
    label->font_ = std::move(font);
    label->pageFiles_ = std::move(pageFiles);
    label->alignment_ = alignment;
    label->layOut();
    return label;
}

BitmapFontLabel::BitmapFontLabel() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

void BitmapFontLabel::setString(const std::string& text) {
    text_ = text;
    layOut();
}

void BitmapFontLabel::setFontSize(float size) {
    fontSize_ = size;
    layOut();
}

float BitmapFontLabel::getFontSize() const {
    if (fontSize_ > 0) return fontSize_;
    return font_ ? static_cast<float>(font_->size) : 0.0f;
}

void BitmapFontLabel::setAlignment(TextHAlignment alignment) {
    alignment_ = alignment;
    layOut();
}

void BitmapFontLabel::layOut() {
    glyphs_.clear();
    if (!font_) return;
    const float scale = getFontSize() / static_cast<float>(font_->size);

    // First in the font's own pixels, y down from the top of the first line.
    struct LineExtent {
        std::size_t firstGlyph;
        int width;
    };
    std::vector<LineExtent> lines{{0, 0}};
    int penX = 0;
    char32_t previous = 0;
    for (const char32_t code : decodeUtf8(text_)) {
        if (code == U'\n') {
            lines.push_back({glyphs_.size(), 0});
            penX = 0;
            previous = 0;
            continue;
        }
        const BitmapGlyph* glyph = font_->glyph(code);
        if (!glyph) {
            reportMissingGlyph(fontFile_, code);
            continue;
        }
        penX += font_->kerning(previous, code);
        const int top = static_cast<int>(lines.size() - 1) * font_->lineHeight + glyph->yOffset;
        glyphs_.push_back(
            PlacedGlyph{code,
                        Rect(static_cast<float>(penX + glyph->xOffset), static_cast<float>(top),
                             static_cast<float>(glyph->width), static_cast<float>(glyph->height)),
                        Rect(static_cast<float>(glyph->x), static_cast<float>(glyph->y),
                             static_cast<float>(glyph->width), static_cast<float>(glyph->height)),
                        static_cast<std::size_t>(glyph->page)});
        lines.back().width = std::max(penX + glyph->xAdvance, penX + glyph->xOffset + glyph->width);
        penX += glyph->xAdvance;
        previous = code;
    }

    int widest = 0;
    for (const LineExtent& line : lines) widest = std::max(widest, line.width);
    const float height = static_cast<float>(static_cast<int>(lines.size()) * font_->lineHeight) * scale;
    Node::setContentSize(Size(static_cast<float>(widest) * scale, height));

    // Then into node space: scaled, aligned, y up.
    for (std::size_t line = 0; line < lines.size(); ++line) {
        const std::size_t end = line + 1 < lines.size() ? lines[line + 1].firstGlyph : glyphs_.size();
        const float slack = static_cast<float>(widest - lines[line].width) * scale;
        const float shift = alignment_ == TextHAlignment::Left     ? 0.0f
                            : alignment_ == TextHAlignment::Center ? slack / 2.0f
                                                                   : slack;
        for (std::size_t i = lines[line].firstGlyph; i < end; ++i) {
            Rect& rect = glyphs_[i].rect;
            rect = Rect(rect.origin.x * scale + shift, height - (rect.origin.y + rect.size.height) * scale,
                        rect.size.width * scale, rect.size.height * scale);
        }
    }
}

void BitmapFontLabel::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    TextureCache& textures = Director::getInstance().getTextureCache();
    const Color4B tint = tintOf(*this);
    pages_.resize(pageFiles_.size());
    for (const PlacedGlyph& glyph : glyphs_) {
        // Held while the label lives: the cache lets go only of pictures nothing shows.
        std::shared_ptr<Texture>& page = pages_[glyph.page];
        if (!page) page = textures.addImage(pageFiles_[glyph.page]);
        if (!page || page->getPixelsWide() <= 0 || page->getPixelsHigh() <= 0) continue;
        const float wide = static_cast<float>(page->getPixelsWide());
        const float high = static_cast<float>(page->getPixelsHigh());
        const Rect uv(glyph.pixels.origin.x / wide, glyph.pixels.origin.y / high,
                      glyph.pixels.size.width / wide, glyph.pixels.size.height / high);
        renderer.addQuad(page, pictureQuad(nodeToWorld, glyph.rect, uv, tint),
                         BlendFunc::ALPHA_NON_PREMULTIPLIED);
    }
}

}  // namespace engine
