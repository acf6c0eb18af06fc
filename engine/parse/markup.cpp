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
    explicit MarkupReader(std::string_view text) : text_(text) { styles_.emplace_back(); }

    MarkupParse read() {
        while (at_ < text_.size() && !failure_) {
            if (text_[at_] == '<') {
                readElement();
            } else {
                readText();
            }
        }
        if (!failure_ && open_.size() > 0) fail("<" + std::string(open_.back()) + "> is not closed", at_);
        flushText();
        MarkupParse result;
        result.elements = std::move(elements_);
        if (failure_) {
            result.error = std::move(failure_->reason);
            result.errorOffset = failure_->offset;
        }
        return result;
    }

  private:
    void readText() {
        while (at_ < text_.size() && text_[at_] != '<') {
            if (text_[at_] == '&') {
                const std::size_t length = decodeEntity(text_.substr(at_), pending_);
                if (length == 0) return fail("unknown entity", at_);
                at_ += length;
            } else {
                pending_ += text_[at_++];
            }
        }
    }

    void readElement() {
        const std::size_t start = at_;
        std::optional<Tag> tag = readTag();
        if (!tag) return;
        if (tag->closing) {
            if (open_.empty() || open_.back() != tag->name) {
                return fail("</" + std::string(tag->name) + "> does not close an open element", start);
            }
            flushText();
            open_.pop_back();
            styles_.pop_back();
            return;
        }
        if (tag->name == "br") {
            flushText();
            elements_.push_back(MarkupLineBreak{styles_.back()});
            return;
        }
        if (tag->name != "font" && tag->name != "a") {
            return fail("unknown element <" + std::string(tag->name) + ">", start);
        }
        MarkupStyle style = styles_.back();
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
        if (open_.size() >= kMaxDepth) return fail("elements nested too deeply", start);
        flushText();
        open_.push_back(tag->name);
        styles_.push_back(std::move(style));
    }

    // Reads "<name attr='v' ...>", "<name .../>" or "</name>" at at_.
    std::optional<Tag> readTag() {
        const std::size_t start = at_;
        Tag tag;
        ++at_;
        if (peek() == '/') {
            tag.closing = true;
            ++at_;
        }
        tag.name = readName();
        if (tag.name.empty()) return failTag("element without a name", start);
        while (true) {
            skipSpaces();
            if (at_ >= text_.size()) return failTag("element is cut off", start);
            if (peek() == '>') {
                ++at_;
                break;
            }
            if (peek() == '/' && !tag.closing) {
                ++at_;
                if (peek() != '>') return failTag("'/' not followed by '>'", start);
                ++at_;
                tag.selfClosing = true;
                break;
            }
            if (tag.closing) return failTag("closing element with attributes", start);
            Attribute attribute;
            attribute.name = readName();
            if (attribute.name.empty()) return failTag("bad attribute", at_);
            skipSpaces();
            if (peek() != '=') return failTag("attribute without a value", at_);
            ++at_;
            skipSpaces();
            const char quote = peek();
            if (quote != '\'' && quote != '"') return failTag("attribute value without quotes", at_);
            ++at_;
            while (at_ < text_.size() && text_[at_] != quote) {
                if (text_[at_] == '<') return failTag("'<' inside an attribute value", at_);
                if (text_[at_] == '&') {
                    const std::size_t length = decodeEntity(text_.substr(at_), attribute.value);
                    if (length == 0) return failTag("unknown entity", at_);
                    at_ += length;
                } else {
                    attribute.value += text_[at_++];
                }
            }
            if (at_ >= text_.size()) return failTag("attribute value is cut off", start);
            ++at_;
            tag.attributes.push_back(std::move(attribute));
        }
        return tag;
    }

    std::string_view readName() {
        const std::size_t start = at_;
        while (at_ < text_.size() && isNameChar(text_[at_])) ++at_;
        return text_.substr(start, at_ - start);
    }

    void skipSpaces() {
        while (at_ < text_.size() && isSpace(text_[at_])) ++at_;
    }

    char peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }

    void flushText() {
        if (pending_.empty()) return;
        elements_.push_back(MarkupText{std::move(pending_), styles_.back()});
        pending_.clear();
    }

    void fail(std::string reason, std::size_t offset) {
        failure_ = Failure{std::move(reason), offset};
        at_ = text_.size();
    }

    std::optional<Tag> failTag(std::string reason, std::size_t offset) {
        fail(std::move(reason), offset);
        return std::nullopt;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::string pending_;
    std::vector<MarkupElement> elements_;
    std::vector<std::string_view> open_;
    std::vector<MarkupStyle> styles_;
    std::optional<Failure> failure_;
};

}  // namespace

MarkupParse parseMarkup(std::string_view text) {
    return MarkupReader(text).read();
}

}  // namespace engine
