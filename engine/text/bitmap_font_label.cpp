#include "engine/text/bitmap_font_label.h"

#include <map>
#include <optional>
#include <set>

#include "engine/core/director.h"
#include "engine/core/resources.h"
#include "engine/files/resource_files.h"
#include "engine/text/picture_quad.h"
#include "engine/trace/log.h"

namespace engine {

namespace {

// A font description of the game's 95 characters takes 9 KB.
constexpr std::size_t kLargestFontFile = 1u << 20;

// Parsed fonts by the file they were read from: every label of a font shares one description,
// and a font that cannot be used is read and reported once (null in the map).
std::shared_ptr<const BitmapFontDescription> loadFont(const std::string& fontFile) {
    static std::map<std::string, std::shared_ptr<const BitmapFontDescription>> fonts;
    const std::optional<std::string> path = resolveResource(fontFile);
    if (!path) {
        logText("text: cannot find bitmap font " + fontFile);
        return nullptr;
    }
    if (const auto loaded = fonts.find(*path); loaded != fonts.end()) return loaded->second;
    std::shared_ptr<const BitmapFontDescription>& font = fonts[*path];
    const ResourceRead text = resourceFiles().load(fontFile, kLargestFontFile);
    if (!text.bytes) {
        logText(text.found ? "text: bitmap font " + fontFile + " " + text.problem
                           : "text: cannot find bitmap font " + fontFile);
        return nullptr;
    }
    BitmapFontParse parsed = parseBitmapFont(*text.bytes);
    if (!parsed.font) {
        logText("text: bitmap font " + fontFile + " is malformed: " + parsed.error);
        return nullptr;
    }
    font = std::make_shared<const BitmapFontDescription>(std::move(*parsed.font));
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

// The font's page pictures; nothing (and one log line) when one is missing.
std::optional<std::vector<std::string>> pageFilesOf(const std::string& fontFile,
                                                    const BitmapFontDescription& font) {
    std::vector<std::string> pageFiles;
    for (const std::string& page : font.pages) {
        pageFiles.push_back(pageFileOf(fontFile, page));
        if (!resolveResource(pageFiles.back())) {
            logText("text: cannot find page " + pageFiles.back() + " of bitmap font " + fontFile);
            return std::nullopt;
        }
    }
    return pageFiles;
}

}  // namespace

std::unique_ptr<BitmapFontLabel> BitmapFontLabel::create(const std::string& text, const std::string& fontFile,
                                                         TextHAlignment alignment) {
    std::shared_ptr<const BitmapFontDescription> font = loadFont(fontFile);
    if (!font) return nullptr;
    std::optional<std::vector<std::string>> pageFiles = pageFilesOf(fontFile, *font);
    if (!pageFiles) return nullptr;
    auto label = createNode<BitmapFontLabel>();
    if (!label) return nullptr;
    label->text = text;
    label->fontFile = fontFile;
    label->font = std::move(font);
    label->pageFiles = std::move(*pageFiles);
    label->alignment = alignment;
    label->layOut();
    return label;
}

std::vector<std::string> BitmapFontLabel::picturesOf(const std::string& fontFile) {
    const std::shared_ptr<const BitmapFontDescription> font = loadFont(fontFile);
    if (!font) return {};
    return pageFilesOf(fontFile, *font).value_or(std::vector<std::string>{});
}

BitmapFontLabel::BitmapFontLabel() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

void BitmapFontLabel::setString(const std::string& value) {
    text = value;
    layOut();
}

void BitmapFontLabel::setFontSize(float size) {
    fontSize = size;
    layOut();
}

float BitmapFontLabel::getFontSize() const {
    if (fontSize > 0) return fontSize;
    return font ? static_cast<float>(font->size) : 0.0f;
}

void BitmapFontLabel::setAlignment(TextHAlignment value) {
    alignment = value;
    layOut();
}

void BitmapFontLabel::layOut() {
    glyphs.clear();
    if (!font) return;
    const float scale = getFontSize() / static_cast<float>(font->size);
    BitmapTextLayout layout = layOutBitmapText(*font, text, scale, alignment,
                                               [this](char32_t code) { reportMissingGlyph(fontFile, code); });
    glyphs = std::move(layout.glyphs);
    Node::setContentSize(layout.size);
}

void BitmapFontLabel::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    TextureCache& textures = Director::getInstance().getTextureCache();
    const Color4B tint = tintOf(*this);
    pages.resize(pageFiles.size());
    for (const PlacedGlyph& glyph : glyphs) {
        // Held while the label lives: the cache lets go only of pictures nothing shows.
        std::shared_ptr<Texture>& page = pages[glyph.page];
        if (!page) page = textures.addImage(pageFiles[glyph.page]);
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
