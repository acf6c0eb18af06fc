#include "desktop/monkey/log_watch.h"

namespace desktop {

void LogWatch::see(std::string_view traceLine, std::uint64_t frame) {
    constexpr std::string_view kLogLine = "\"kind\": \"log\", \"text\": ";
    const std::size_t at = traceLine.find(kLogLine);
    if (at == std::string_view::npos) return;
    std::string_view text = traceLine.substr(at + kLogLine.size());
    if (text.ends_with('}')) text.remove_suffix(1);
    ++lineCount;
    auto found = counts.find(text);
    if (found == counts.end()) found = counts.emplace(std::string(text), Seen{}).first;
    Seen& seen = found->second;
    // Said again in the very next frame (or the same one) continues a run.
    seen.run =
        seen.count > 0 && frame <= seen.lastFrame + 1 ? seen.run + (frame > seen.lastFrame ? 1 : 0) : 1;
    ++seen.count;
    seen.lastFrame = frame;
    if (seen.run > longestRunLength) {
        longestRunLength = seen.run;
        longestRunText = found->first;
    }
}

std::uint64_t LogWatch::linesWith(std::string_view fragment) const {
    std::uint64_t lines = 0;
    for (const auto& [text, seen] : counts) {
        if (text.find(fragment) != std::string::npos) lines += seen.count;
    }
    return lines;
}

std::pair<std::string, std::uint64_t> LogWatch::mostRepeated() const {
    std::pair<std::string, std::uint64_t> most;
    for (const auto& [text, seen] : counts) {
        if (seen.count > most.second) most = {text, seen.count};
    }
    return most;
}

}  // namespace desktop
