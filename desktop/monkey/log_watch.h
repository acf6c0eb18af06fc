#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace desktop {

// Counts the engine's log lines as they pass through the trace, to show that every problem is
// told once when it happens and never repeated frame after frame.
class LogWatch {
  public:
    // One line of the trace, seen at the given frame of the run.
    void see(std::string_view traceLine, std::uint64_t frame);

    std::uint64_t lines() const { return lineCount; }
    std::size_t distinct() const { return counts.size(); }
    // How many lines held the fragment.
    std::uint64_t linesWith(std::string_view fragment) const;
    // The line said most often, and how often.
    std::pair<std::string, std::uint64_t> mostRepeated() const;
    // The most frames in a row that one line was said in, and that line.
    std::pair<std::string, std::uint64_t> longestRun() const { return {longestRunText, longestRunLength}; }

  private:
    struct Seen {
        std::uint64_t count = 0;
        std::uint64_t lastFrame = 0;
        std::uint64_t run = 0;
    };
    std::uint64_t lineCount = 0;
    std::map<std::string, Seen, std::less<>> counts;
    std::uint64_t longestRunLength = 0;
    std::string longestRunText;
};

}  // namespace desktop
