#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// One value of a trace field.
class TraceValue {
  public:
    TraceValue(std::nullptr_t) : value(nullptr) {}
    TraceValue(bool b) : value(b) {}
    TraceValue(int i) : value(static_cast<std::int64_t>(i)) {}
    TraceValue(unsigned int i) : value(static_cast<std::int64_t>(i)) {}
    TraceValue(long i) : value(static_cast<std::int64_t>(i)) {}
    TraceValue(long long i) : value(static_cast<std::int64_t>(i)) {}
    TraceValue(unsigned long i) : value(static_cast<std::int64_t>(i)) {}
    TraceValue(float d) : value(static_cast<double>(d)) {}
    TraceValue(double d) : value(d) {}
    TraceValue(const char* s) : value(std::string(s ? s : "")) {}
    TraceValue(std::string_view s) : value(std::string(s)) {}
    TraceValue(const std::string& s) : value(s) {}
    TraceValue(std::string&& s) : value(std::move(s)) {}
    // A JSON array of strings (the three arguments of a share).
    TraceValue(std::vector<std::string> list) : value(std::move(list)) {}

    void appendJson(std::string& out) const;

  private:
    std::variant<std::nullptr_t, bool, std::int64_t, double, std::string, std::vector<std::string>> value;
};

using TraceField = std::pair<std::string_view, TraceValue>;

// Writes one JSON object a line: {"t": <virtual seconds>, "kind": kind, <fields>}. Does nothing
// when the trace goes nowhere. Example: trace("effect", {{"op", "play"}, {"file", name}, {"id", id}}).
void trace(std::string_view kind, std::initializer_list<TraceField> fields = {});

// Where the trace goes. Every part of the engine and the game writes through trace().
class Trace {
  public:
    // Lines go to this file (replacing it); false (and a log line) when it cannot be opened.
    static bool openFile(const std::string& path);
    // Every line also goes to this listener (tests keep the trace in memory); empty to stop.
    static void setListener(std::function<void(std::string_view line)> listener);
    // Stops writing to the file and the listener.
    static void close();
    // Whether a line could not be written to the file (a full disk) since it was opened: the file
    // was closed then, with a log line.
    static bool hasFailed();
    static bool isActive();
    // The virtual time written as "t" (the director sets it every step).
    static void setTime(double seconds);
    static double getTime();
};

}  // namespace engine
