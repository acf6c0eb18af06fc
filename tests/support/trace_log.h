#pragma once

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One line of the engine's trace, read back: its time, its kind and its other fields. String
// values are kept unescaped; numbers, booleans and null as their JSON text; an array of strings
// as its items.
struct TraceLine {
    double t = 0.0;
    std::string kind;
    std::map<std::string, std::string, std::less<>> fields;
    std::map<std::string, std::vector<std::string>, std::less<>> lists;
    std::string json;

    // The field's value, or nothing when the line has no such field.
    std::optional<std::string> field(std::string_view name) const;
    double number(std::string_view name) const;
};

using FieldMatch = std::pair<std::string_view, std::string_view>;

// The trace lines written while it lives (every line, in order).
class TraceLog {
  public:
    TraceLog();
    ~TraceLog();
    TraceLog(const TraceLog&) = delete;
    TraceLog& operator=(const TraceLog&) = delete;

    const std::vector<TraceLine>& lines() const { return parsed; }
    // The lines of this kind whose fields have all the given values.
    std::vector<TraceLine> find(std::string_view kind, std::initializer_list<FieldMatch> fields = {}) const;
    std::size_t count(std::string_view kind, std::initializer_list<FieldMatch> fields = {}) const;
    // The values of one field over the lines of a kind, in order ("name" of "analytics").
    std::vector<std::string> values(std::string_view kind, std::string_view field) const;
    void clear() { parsed.clear(); }

    // Reads one trace line; nothing when it is not a JSON object.
    static std::optional<TraceLine> parse(std::string_view json);

  private:
    std::vector<TraceLine> parsed;
};
