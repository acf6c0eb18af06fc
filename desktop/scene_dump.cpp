#include "desktop/scene_dump.h"

#include <charconv>
#include <cmath>

#include "engine/trace/json.h"

namespace desktop {
namespace {

// Floats in their shortest form that reads back the same (0.1, not 0.10000000149011612).
template <typename Number>
void appendNumber(std::string& out, Number value) {
    if constexpr (std::is_floating_point_v<Number>) {
        if (!std::isfinite(value)) {
            out += "null";
            return;
        }
    }
    char digits[32];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

template <std::size_t count>
void appendNumbers(std::string& out, const std::array<float, count>& values) {
    out += '[';
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) out += ", ";
        appendNumber(out, values[i]);
    }
    out += ']';
}

void appendOptionalString(std::string& out, const std::optional<std::string>& text) {
    if (text)
        engine::appendJsonString(out, *text);
    else
        out += "null";
}

void appendNode(std::string& out, const DumpNode& node, int depth) {
    out += "{\"type\": ";
    engine::appendJsonString(out, node.type);
    out += ", \"name\": ";
    engine::appendJsonString(out, node.name);
    out += ", \"tag\": ";
    appendNumber(out, node.tag);
    out += ", \"z\": ";
    appendNumber(out, node.z);
    out += node.visible ? ", \"visible\": true" : ", \"visible\": false";
    out += ", \"position\": ";
    appendNumbers(out, node.position);
    out += ", \"scale\": ";
    appendNumbers(out, node.scale);
    out += ", \"rotation\": ";
    appendNumber(out, node.rotation);
    out += ", \"opacity\": ";
    appendNumber(out, node.opacity);
    out += ", \"bbox\": ";
    appendNumbers(out, node.bbox);
    out += ", \"texture\": ";
    appendOptionalString(out, node.texture);
    out += ", \"text\": ";
    appendOptionalString(out, node.text);
    out += ", \"actions\": ";
    appendNumber(out, node.actions);
    out += ", \"children\": [";
    const std::string indent(std::size_t{2} * static_cast<std::size_t>(depth + 1), ' ');
    for (std::size_t i = 0; i < node.children.size(); ++i) {
        out += i == 0 ? "\n" : ",\n";
        out += indent;
        appendNode(out, node.children[i], depth + 1);
    }
    if (!node.children.empty())
        out += "\n" + std::string(std::size_t{2} * static_cast<std::size_t>(depth), ' ');
    out += "]}";
}

}  // namespace

std::string toJson(const SceneDump& dump) {
    std::string out = "{\n  \"time\": ";
    appendNumber(out, dump.time);
    out += ",\n  \"window\": [";
    appendNumber(out, dump.window.width);
    out += ", ";
    appendNumber(out, dump.window.height);
    out += "],\n  \"screen\": ";
    appendOptionalString(out, dump.screen);
    out += ",\n  \"root\": ";
    if (dump.root)
        appendNode(out, *dump.root, 1);
    else
        out += "null";
    out += "\n}\n";
    return out;
}

}  // namespace desktop
