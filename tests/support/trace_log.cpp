/*
 * Collects the engine's trace while a TraceLog lives and turns it into records that tests can
 * query. The constructor installs a listener that hands each written line to parse, where a Reader
 * walks the text once from left to right and yields a TraceLine, or nothing at the first thing it
 * cannot read. Lines that give nothing are dropped, the others are kept in order of arrival. The
 * queries then scan that list, with find and count sharing one matching rule.
 */
#include "tests/support/trace_log.h"

#include <algorithm>
#include <cstdlib>

#include "engine/trace/trace.h"

namespace {

// Just enough JSON for trace lines: one flat object whose values are strings, numbers, literals
// or arrays of those.
void appendUtf8(std::string& out, unsigned long unit) {
    // The shortest UTF-8 form is chosen by size: 0x41 stays one byte, 0xE9 becomes C3 A9.
    if (unit < 0x80) {
        out += static_cast<char>(unit);
    } else if (unit < 0x800) {
        out += static_cast<char>(0xC0 | (unit >> 6));
        out += static_cast<char>(0x80 | (unit & 0x3F));
    } else {
        // Three bytes are enough for the rest, because the unit comes from four hex digits and
        // cannot exceed 0xFFFF: 0x20AC becomes E2 82 AC.
        out += static_cast<char>(0xE0 | (unit >> 12));
        out += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (unit & 0x3F));
    }
}

// The cursor only moves forward, and a failure leaves it where it stopped, so a Reader serves for
// one parse. It holds a view, so the text must outlive it.
class Reader {
  public:
    explicit Reader(std::string_view json) : text(json) {}

    std::optional<TraceLine> object() {
        TraceLine line;
        line.json = std::string(text);
        if (!consume('{')) return std::nullopt;
        if (consume('}')) return line;
        do {
            std::optional<std::string> key = string();
            if (!key || !consume(':')) return std::nullopt;
            skipSpace();
            // The bracket is only looked at here, because list() consumes it itself.
            if (peek() == '[') {
                std::optional<std::vector<std::string>> items = list();
                if (!items) return std::nullopt;
                line.lists[*key] = std::move(*items);
                // In a do-while loop this jumps to the condition, so the comma after the array is
                // still consumed.
                continue;
            }
            std::optional<std::string> value = scalar();
            if (!value) return std::nullopt;
            // These two keys go to members of their own and not into the map, so field("kind")
            // finds nothing and a FieldMatch cannot test them.
            if (*key == "t") {
                line.t = std::strtod(value->c_str(), nullptr);
            } else if (*key == "kind") {
                line.kind = *value;
            } else {
                line.fields[*key] = std::move(*value);
            }
        } while (consume(','));
        if (!consume('}')) return std::nullopt;
        return line;
    }

  private:
    // Past the end this gives '\0', so a consume of any punctuation fails there without reading
    // outside the text.
    char peek() const { return pos < text.size() ? text[pos] : '\0'; }
    void skipSpace() {
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
    }
    // On a mismatch only blanks have been skipped, so the caller can try another character at the
    // same place, as object() does with '}' after '{'.
    bool consume(char c) {
        skipSpace();
        if (peek() != c) return false;
        ++pos;
        return true;
    }

    std::optional<std::vector<std::string>> list() {
        std::vector<std::string> items;
        if (!consume('[')) return std::nullopt;
        if (consume(']')) return items;
        do {
            std::optional<std::string> item = scalar();
            if (!item) return std::nullopt;
            items.push_back(std::move(*item));
        } while (consume(','));
        if (!consume(']')) return std::nullopt;
        return items;
    }

    // A number or literal is taken as raw text up to a comma, a closing bracket or a space, so 12
    // and "12" both come out as the text 12. An empty value, as in {"a":}, is a failure.
    std::optional<std::string> scalar() {
        skipSpace();
        if (peek() == '"') return string();
        const std::size_t start = pos;
        while (pos < text.size() && text[pos] != ',' && text[pos] != '}' && text[pos] != ']' &&
               text[pos] != ' ') {
            ++pos;
        }
        if (pos == start) return std::nullopt;
        return std::string(text.substr(start, pos - start));
    }

    // Blanks before the opening quote are skipped, those inside are kept. A text that ends before
    // the closing quote gives nothing.
    std::optional<std::string> string() {
        if (!consume('"')) return std::nullopt;
        std::string out;
        while (pos < text.size()) {
            const char c = text[pos++];
            if (c == '"') return out;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos >= text.size()) return std::nullopt;
            const char escaped = text[pos++];
            switch (escaped) {
                case 'n':
                    out += '\n';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'u': {
                    if (pos + 4 > text.size()) return std::nullopt;
                    // The four digits are copied into a string because strtoul needs a terminated
                    // one and the view has no terminator after them.
                    const unsigned long unit =
                        std::strtoul(std::string(text.substr(pos, 4)).c_str(), nullptr, 16);
                    pos += 4;
                    appendUtf8(out, unit);
                    break;
                }
                // A quote, a backslash and a slash stand for themselves once escaped.
                default:
                    out += escaped;
                    break;
            }
        }
        return std::nullopt;
    }

    std::string_view text;
    std::size_t pos = 0;
};

// Values are compared as text, so "0" does not match "0.0". With no fields given, all_of is true
// and the kind alone decides.
bool matches(const TraceLine& line, std::string_view kind, std::initializer_list<FieldMatch> fields) {
    if (line.kind != kind) return false;
    return std::all_of(fields.begin(), fields.end(), [&](const FieldMatch& match) {
        const std::optional<std::string> value = line.field(match.first);
        return value && *value == match.second;
    });
}

}  // namespace

std::optional<std::string> TraceLine::field(std::string_view name) const {
    const auto found = fields.find(name);
    if (found == fields.end()) return std::nullopt;
    return found->second;
}

// An absent field and a text that is no number both give 0.0; field() tells them apart.
double TraceLine::number(std::string_view name) const {
    const std::optional<std::string> value = field(name);
    return value ? std::strtod(value->c_str(), nullptr) : 0.0;
}

TraceLog::TraceLog() {
    // The listener keeps a pointer to this object, so the log must stay at one address while it is
    // installed.
    engine::Trace::setListener([this](std::string_view json) {
        if (std::optional<TraceLine> line = parse(json)) parsed.push_back(std::move(*line));
    });
}

TraceLog::~TraceLog() {
    // The listener must go before the vector it appends to does.
    engine::Trace::setListener({});
}

std::vector<TraceLine> TraceLog::find(std::string_view kind, std::initializer_list<FieldMatch> fields) const {
    std::vector<TraceLine> found;
    std::copy_if(parsed.begin(), parsed.end(), std::back_inserter(found),
                 [&](const TraceLine& line) { return matches(line, kind, fields); });
    return found;
}

std::size_t TraceLog::count(std::string_view kind, std::initializer_list<FieldMatch> fields) const {
    return static_cast<std::size_t>(std::count_if(
        parsed.begin(), parsed.end(), [&](const TraceLine& line) { return matches(line, kind, fields); }));
}

// A line of this kind without the field adds nothing, so the result can be shorter than
// count(kind). Array fields are not looked up.
std::vector<std::string> TraceLog::values(std::string_view kind, std::string_view field) const {
    std::vector<std::string> found;
    for (const TraceLine& line : parsed) {
        if (line.kind != kind) continue;
        if (std::optional<std::string> value = line.field(field)) found.push_back(std::move(*value));
    }
    return found;
}

// Cutting the line end keeps it out of the stored json text. An empty line fails at the opening
// brace and gives nothing.
std::optional<TraceLine> TraceLog::parse(std::string_view json) {
    while (!json.empty() && (json.back() == '\n' || json.back() == '\r')) json.remove_suffix(1);
    return Reader(json).object();
}
