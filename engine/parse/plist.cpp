#include "engine/parse/plist.h"

#include <charconv>
#include <cmath>

#include <pugixml.hpp>

namespace engine {

namespace {

// Nesting deeper than this is no particle or settings file; it would only cost stack.
constexpr int kMaxDepth = 64;

std::string_view trimmed(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// The next element at or after `node`, skipping comments and text between elements.
pugi::xml_node elementFrom(pugi::xml_node node) {
    while (node && node.type() != pugi::node_element) node = node.next_sibling();
    return node;
}

template <class Number>
bool readNumber(std::string_view text, Number& out) {
    text = trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const char* end = text.data() + text.size();
    const auto [stop, status] = std::from_chars(text.data(), end, out);
    return status == std::errc{} && stop == end && !text.empty();
}

class Converter {
  public:
    std::optional<PlistValue> value(const pugi::xml_node& node, int depth) {
        if (depth > kMaxDepth) return fail("nesting too deep");
        const std::string_view name = node.name();
        if (name == "dict") return dict(node, depth);
        if (name == "array") {
            PlistValue::Array items;
            for (pugi::xml_node child = elementFrom(node.first_child()); child;
                 child = elementFrom(child.next_sibling())) {
                auto item = value(child, depth + 1);
                if (!item) return std::nullopt;
                items.push_back(std::move(*item));
            }
            return PlistValue(std::move(items));
        }
        if (name == "string" || name == "data" || name == "date") {
            return PlistValue(std::string(node.child_value()));
        }
        if (name == "integer") {
            std::int64_t number = 0;
            if (!readNumber(node.child_value(), number)) return fail("bad <integer>");
            return PlistValue(number);
        }
        if (name == "real") {
            double number = 0;
            if (!readNumber(node.child_value(), number) || !std::isfinite(number)) return fail("bad <real>");
            return PlistValue(number);
        }
        if (name == "true") return PlistValue(true);
        if (name == "false") return PlistValue(false);
        return fail("unknown element <" + std::string(name) + ">");
    }

    std::string error;

  private:
    std::optional<PlistValue> dict(const pugi::xml_node& node, int depth) {
        PlistValue::Dict entries;
        for (pugi::xml_node child = elementFrom(node.first_child()); child;
             child = elementFrom(child.next_sibling())) {
            if (std::string_view(child.name()) != "key") return fail("<dict> entry without <key>");
            std::string key = child.child_value();
            child = elementFrom(child.next_sibling());
            if (!child) return fail("<key>" + key + "</key> without a value");
            auto entry = value(child, depth + 1);
            if (!entry) return std::nullopt;
            entries.insert_or_assign(std::move(key), std::move(*entry));
        }
        return PlistValue(std::move(entries));
    }

    std::optional<PlistValue> fail(std::string reason) {
        error = std::move(reason);
        return std::nullopt;
    }
};

}  // namespace

std::optional<double> PlistValue::number() const {
    if (const auto* real = std::get_if<double>(&content)) return *real;
    if (const auto* integer = std::get_if<std::int64_t>(&content)) return static_cast<double>(*integer);
    return std::nullopt;
}

const PlistValue* PlistValue::find(std::string_view key) const {
    const Dict* entries = dict();
    if (!entries) return nullptr;
    const auto found = entries->find(key);
    return found == entries->end() ? nullptr : &found->second;
}

PlistParse parsePlist(std::string_view text) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed =
        document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) return {std::nullopt, std::string("not XML: ") + parsed.description()};

    const pugi::xml_node plist = document.child("plist");
    if (!plist) return {std::nullopt, "no <plist> element"};
    const pugi::xml_node top = elementFrom(plist.first_child());
    if (!top) return {std::nullopt, "empty <plist>"};

    Converter converter;
    auto root = converter.value(top, 0);
    if (!root) return {std::nullopt, converter.error};
    return {std::move(root), {}};
}

}  // namespace engine
