/*
 * Records trace lines in memory so that a test can search them. Construction registers a listener
 * with the engine's static trace, destruction replaces it with an empty one, and in between each
 * line is copied into a vector that the queries read.
 */
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/trace/trace.h"

// Keeps every trace line written while it lives.
class TraceCapture {
  public:
    // The listener holds `this`, which is why copying is deleted and the destructor must
    // unregister it.
    TraceCapture() {
        engine::Trace::setListener([this](std::string_view line) { captured.emplace_back(line); });
    }
    ~TraceCapture() { engine::Trace::setListener({}); }
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    const std::vector<std::string>& lines() const { return captured; }

    // Lines that contain every one of the fragments.
    std::vector<std::string> matching(std::initializer_list<std::string_view> fragments) const {
        std::vector<std::string> found;
        std::copy_if(
            captured.begin(), captured.end(), std::back_inserter(found), [&](const std::string& line) {
                // An empty fragment list matches every line, since all_of is true on an empty
                // range.
                return std::all_of(fragments.begin(), fragments.end(), [&](std::string_view fragment) {
                    return line.find(fragment) != std::string::npos;
                });
            });
        return found;
    }

    void clear() { captured.clear(); }

  private:
    std::vector<std::string> captured;
};
