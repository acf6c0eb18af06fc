#include "engine/parse/bitmap_font.h"

#include <charconv>
#include <cstdlib>

namespace engine {

namespace {

// A font has a handful of pages; a larger id is garbage and must not size a vector.
constexpr int kMaxPages = 64;
constexpr int kMaxCodePoint = 0x10FFFF;

struct Field {
    std::string_view key;
    std::string_view value;
};

// One line: a tag word, then key=value pairs whose values may be quoted (and hold blanks).
struct Line {
    std::string_view tag;
    std::vector<Field> fields;

    std::optional<std::string_view> find(std::string_view key) const {
        for (const Field& field : fields) {
            if (field.key == key) return field.value;
        }
        return std::nullopt;
    }
};

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

Line splitLine(std::string_view text) {
    Line line;
    std::size_t at = 0;
    const auto skipBlanks = [&] {
        while (at < text.size() && isBlank(text[at])) ++at;
    };
    skipBlanks();
    const std::size_t tagStart = at;
    while (at < text.size() && !isBlank(text[at])) ++at;
    line.tag = text.substr(tagStart, at - tagStart);
    while (true) {
        skipBlanks();
        if (at >= text.size()) break;
        const std::size_t keyStart = at;
        while (at < text.size() && text[at] != '=' && !isBlank(text[at])) ++at;
        Field field{text.substr(keyStart, at - keyStart), {}};
        if (at < text.size() && text[at] == '=') {
            ++at;
            if (at < text.size() && text[at] == '"') {
                const std::size_t valueStart = ++at;
                while (at < text.size() && text[at] != '"') ++at;
                field.value = text.substr(valueStart, at - valueStart);
                if (at < text.size()) ++at;
            } else {
                const std::size_t valueStart = at;
                while (at < text.size() && !isBlank(text[at])) ++at;
                field.value = text.substr(valueStart, at - valueStart);
            }
        }
        line.fields.push_back(field);
    }
    return line;
}

class LineReader {
  public:
    explicit LineReader(const Line& source) : line(source) {}

    // The integer under key, or `fallback` when the key is absent; a value that is present but no
    // integer, or larger than `most` either way, marks the reader as failed.
    int integer(std::string_view key, int fallback = 0, int most = kLargestFontMetric) {
        const auto text = line.find(key);
        if (!text) return fallback;
        int value = 0;
        const char* end = text->data() + text->size();
        const auto [stop, status] = std::from_chars(text->data(), end, value);
        if (status != std::errc{} || stop != end || text->empty()) {
            firstProblem = "bad number for " + std::string(key);
            return fallback;
        }
        if (value > most || value < -most) {
            firstProblem = std::string(key) + " " + std::to_string(value) + " is beyond the limit of " +
                           std::to_string(most) + " either way";
            return fallback;
        }
        return value;
    }

    bool has(std::string_view key) const { return line.find(key).has_value(); }
    std::string text(std::string_view key) const { return std::string(line.find(key).value_or("")); }
    const std::string& problem() const { return firstProblem; }

  private:
    const Line& line;
    std::string firstProblem;
};

BitmapFontParse failure(std::size_t lineNumber, std::string reason) {
    return {std::nullopt, "line " + std::to_string(lineNumber) + ": " + std::move(reason)};
}

}  // namespace

const BitmapGlyph* BitmapFontDescription::glyph(char32_t codePoint) const {
    const auto found = glyphs.find(codePoint);
    return found == glyphs.end() ? nullptr : &found->second;
}

int BitmapFontDescription::kerning(char32_t first, char32_t second) const {
    const auto found = kernings.find({first, second});
    return found == kernings.end() ? 0 : found->second;
}

BitmapFontParse parseBitmapFont(std::string_view text) {
    BitmapFontDescription font;
    bool sawInfo = false;
    bool sawCommon = false;
    int pageCount = -1;

    std::size_t lineNumber = 0;
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        const std::string_view rawLine = text.substr(0, newline);
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        ++lineNumber;

        const Line line = splitLine(rawLine);
        LineReader read(line);
        if (line.tag == "info") {
            sawInfo = true;
            font.face = read.text("face");
            // A negative size means "match the character height" to the font tools; the pixel
            // size is the same either way.
            font.size = std::abs(read.integer("size"));
        } else if (line.tag == "common") {
            sawCommon = true;
            font.lineHeight = read.integer("lineHeight");
            font.base = read.integer("base");
            pageCount = read.integer("pages", -1, kMaxPages + 1);
            if (pageCount > kMaxPages) return failure(lineNumber, "too many pages");
        } else if (line.tag == "page") {
            const int id = read.integer("id", -1, kMaxPages);
            if (id < 0 || id >= kMaxPages) return failure(lineNumber, "bad page id");
            if (read.text("file").empty()) return failure(lineNumber, "page without a file");
            if (font.pages.size() <= static_cast<std::size_t>(id)) font.pages.resize(id + 1);
            font.pages[id] = read.text("file");
        } else if (line.tag == "char") {
            if (!read.has("id")) return failure(lineNumber, "char without an id");
            const int id = read.integer("id", -1, kMaxCodePoint);
            if (id < 0) return failure(lineNumber, "bad char id");
            BitmapGlyph glyph;
            glyph.x = read.integer("x");
            glyph.y = read.integer("y");
            glyph.width = read.integer("width");
            glyph.height = read.integer("height");
            glyph.xOffset = read.integer("xoffset");
            glyph.yOffset = read.integer("yoffset");
            glyph.xAdvance = read.integer("xadvance");
            glyph.page = read.integer("page");
            if (glyph.x < 0 || glyph.y < 0 || glyph.width < 0 || glyph.height < 0 || glyph.page < 0) {
                return failure(lineNumber, "negative char rectangle or page");
            }
            font.glyphs.insert_or_assign(static_cast<char32_t>(id), glyph);
        } else if (line.tag == "kerning") {
            const int first = read.integer("first", -1, kMaxCodePoint);
            const int second = read.integer("second", -1, kMaxCodePoint);
            if (first < 0 || second < 0) return failure(lineNumber, "bad kerning pair");
            font.kernings.insert_or_assign({static_cast<char32_t>(first), static_cast<char32_t>(second)},
                                           read.integer("amount"));
        }
        if (!read.problem().empty()) return failure(lineNumber, read.problem());
    }

    if (!sawInfo || font.size <= 0) return {std::nullopt, "no info line with a size"};
    if (!sawCommon || font.lineHeight <= 0) return {std::nullopt, "no common line with a line height"};
    if (font.pages.empty()) return {std::nullopt, "no page"};
    if (pageCount >= 0 && static_cast<std::size_t>(pageCount) != font.pages.size()) {
        return {std::nullopt, "page count does not match the page lines"};
    }
    for (const std::string& page : font.pages) {
        if (page.empty()) return {std::nullopt, "a page id is missing"};
    }
    if (font.glyphs.empty()) return {std::nullopt, "no characters"};
    for (const auto& [id, glyph] : font.glyphs) {
        if (static_cast<std::size_t>(glyph.page) >= font.pages.size()) {
            return {std::nullopt, "a character lies on a page that does not exist"};
        }
    }
    return {std::move(font), {}};
}

}  // namespace engine
