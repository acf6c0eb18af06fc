#include "engine/parse/markup.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// Deeper nesting is no rich text a screen writes; it only costs memory.
constexpr std::size_t kMaxDepth = 32;

struct Attribute {
    std::string_view name;
    std::string value;
};

struct Tag {
    std::string_view name;
    bool closing = false;
    bool selfClosing = false;
    std::vector<Attribute> attributes;
};

struct Failure {
    std::string reason;
    std::size_t offset;
};

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Replaces the entity that starts at text[0] ('&'); returns its length, or 0 if it is none we know.
std::size_t decodeEntity(std::string_view text, std::string& out) {
    const std::size_t semicolon = text.find(';');
    if (semicolon == std::string_view::npos || semicolon > 12) return 0;
    const std::string_view name = text.substr(1, semicolon - 1);
    static constexpr std::pair<std::string_view, char> kNamed[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& [entity, character] : kNamed) {
        if (name == entity) {
            out += character;
            return semicolon + 1;
        }
    }
    if (name.size() < 2 || name[0] != '#') return 0;
    const bool hex = name[1] == 'x' || name[1] == 'X';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    std::uint32_t code = 0;
    const auto [stop, status] =
        std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
    const bool valid = status == std::errc{} && stop == digits.data() + digits.size() && !digits.empty() &&
                       code != 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
    if (!valid) return 0;
    appendUtf8(out, code);
    return semicolon + 1;
}

std::optional<Color4B> readColour(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    std::uint8_t channels[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const char* first = text.data() + 1 + i;
        const auto [stop, status] = std::from_chars(first, first + 2, channels[i / 2], 16);
        if (status != std::errc{} || stop != first + 2) return std::nullopt;
    }
    return Color4B(channels[0], channels[1], channels[2], channels[3]);
}

std::optional<float> readSize(std::string_view text) {
    float size = 0;
    const auto [stop, status] = std::from_chars(text.data(), text.data() + text.size(), size);
    if (status != std::errc{} || stop != text.data() + text.size() || !std::isfinite(size) || size <= 0) {
        return std::nullopt;
    }
    return size;
}

class MarkupReader {
  public:
    explicit MarkupReader(std::string_view markup) : text(markup) { styles.emplace_back(); }

    MarkupParse read() {
        while (at < text.size() && !failure) {
            if (text[at] == '<') {
                readElement();
            } else {
                readText();
            }
        }
        if (!failure && !open.empty()) fail("<" + std::string(open.back()) + "> is not closed", at);
        flushText();
        MarkupParse result;
        result.elements = std::move(elements);
        if (failure) {
            result.error = std::move(failure->reason);
            result.errorOffset = failure->offset;
        }
        return result;
    }

  private:
    void readText() {
        while (at < text.size() && text[at] != '<') {
            if (text[at] == '&') {
                const std::size_t length = decodeEntity(text.substr(at), pending);
                if (length == 0) return fail("unknown entity", at);
                at += length;
            } else {
                pending += text[at++];
            }
        }
    }

    void readElement() {
        const std::size_t start = at;
        std::optional<Tag> tag = readTag();
        if (!tag) return;
        if (tag->closing) {
            if (open.empty() || open.back() != tag->name) {
                return fail("</" + std::string(tag->name) + "> does not close an open element", start);
            }
            flushText();
            open.pop_back();
            styles.pop_back();
            return;
        }
        if (tag->name == "br") {
            flushText();
            elements.push_back(MarkupLineBreak{styles.back()});
            return;
        }
        if (tag->name != "font" && tag->name != "a") {
            return fail("unknown element <" + std::string(tag->name) + ">", start);
        }
        MarkupStyle style = styles.back();
        for (const Attribute& attribute : tag->attributes) {
            if (tag->name == "font" && attribute.name == "size") {
                style.fontSize = readSize(attribute.value);
                if (!style.fontSize) return fail("bad font size '" + attribute.value + "'", start);
            } else if (tag->name == "font" && (attribute.name == "color" || attribute.name == "colour")) {
                style.colour = readColour(attribute.value);
                if (!style.colour) return fail("bad colour '" + attribute.value + "'", start);
            } else if (tag->name == "a" && attribute.name == "href") {
                style.href = attribute.value;
            }
        }
        if (tag->selfClosing) return;
        if (open.size() >= kMaxDepth) return fail("elements nested too deeply", start);
        flushText();
        open.push_back(tag->name);
        styles.push_back(std::move(style));
    }

    // Reads "<name attr='v' ...>", "<name .../>" or "</name>" at `at`.
    std::optional<Tag> readTag() {
        const std::size_t start = at;
        Tag tag;
        ++at;
        if (peek() == '/') {
            tag.closing = true;
            ++at;
        }
        tag.name = readName();
        if (tag.name.empty()) return failTag("element without a name", start);
        while (true) {
            skipSpaces();
            if (at >= text.size()) return failTag("element is cut off", start);
            if (peek() == '>') {
                ++at;
                break;
            }
            if (peek() == '/' && !tag.closing) {
                ++at;
                if (peek() != '>') return failTag("'/' not followed by '>'", start);
                ++at;
                tag.selfClosing = true;
                break;
            }
            if (tag.closing) return failTag("closing element with attributes", start);
            Attribute attribute;
            attribute.name = readName();
            if (attribute.name.empty()) return failTag("bad attribute", at);
            skipSpaces();
            if (peek() != '=') return failTag("attribute without a value", at);
            ++at;
            skipSpaces();
            const char quote = peek();
            if (quote != '\'' && quote != '"') return failTag("attribute value without quotes", at);
            ++at;
            while (at < text.size() && text[at] != quote) {
                if (text[at] == '<') return failTag("'<' inside an attribute value", at);
                if (text[at] == '&') {
                    const std::size_t length = decodeEntity(text.substr(at), attribute.value);
                    if (length == 0) return failTag("unknown entity", at);
                    at += length;
                } else {
                    attribute.value += text[at++];
                }
            }
            if (at >= text.size()) return failTag("attribute value is cut off", start);
            ++at;
            tag.attributes.push_back(std::move(attribute));
        }
        return tag;
    }

    std::string_view readName() {
        const std::size_t start = at;
        while (at < text.size() && isNameChar(text[at])) ++at;
        return text.substr(start, at - start);
    }

    void skipSpaces() {
        while (at < text.size() && isSpace(text[at])) ++at;
    }

    char peek() const { return at < text.size() ? text[at] : '\0'; }

    void flushText() {
        if (pending.empty()) return;
        elements.push_back(MarkupText{std::move(pending), styles.back()});
        pending.clear();
    }

    void fail(std::string reason, std::size_t offset) {
        failure = Failure{std::move(reason), offset};
        at = text.size();
    }

    std::optional<Tag> failTag(std::string reason, std::size_t offset) {
        fail(std::move(reason), offset);
        return std::nullopt;
    }

    std::string_view text;
    std::size_t at = 0;
    std::string pending;
    std::vector<MarkupElement> elements;
    std::vector<std::string_view> open;
    std::vector<MarkupStyle> styles;
    std::optional<Failure> failure;
};

}  // namespace

MarkupParse parseMarkup(std::string_view text) {
    return MarkupReader(text).read();
}

}  // namespace engine
