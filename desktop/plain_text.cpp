#include "desktop/plain_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace desktop {

std::optional<std::uint64_t> readUnsigned(std::string_view text, std::uint64_t limit) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end || value > limit) return std::nullopt;
    return value;
}

std::optional<double> readDecimal(std::string_view text) {
    // from_chars takes no leading '+' and would read "inf" and "nan"; a number starts with a
    // digit, a point, or a minus sign before one of them.
    std::string_view body = text.starts_with('-') ? text.substr(1) : text;
    if (body.empty() || !(body.front() == '.' || (body.front() >= '0' && body.front() <= '9'))) {
        return std::nullopt;
    }
    double value = 0.0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::general);
    if (error != std::errc{} || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string inQuotes(std::string_view text) {
    constexpr std::size_t kShown = 160;
    constexpr char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    for (unsigned char c : text.substr(0, kShown)) {
        if (c < 0x20 || c >= 0x7f) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        } else {
            if (c == '"' || c == '\\') out += '\\';
            out += static_cast<char>(c);
        }
    }
    if (text.size() > kShown) out += "...";
    out += '"';
    return out;
}

std::string readableNumber(double value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.ends_with('.')) text.pop_back();
    return text;
}

std::string usageLine(std::string_view left, std::string_view help) {
    constexpr std::size_t kHelpColumn = 24;
    std::string line = "  " + std::string(left);
    line.resize(std::max(line.size() + 2, kHelpColumn), ' ');
    return line + std::string(help) + "\n";
}

}  // namespace desktop
