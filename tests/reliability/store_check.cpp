#include "tests/reliability/store_check.h"

#include <climits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "engine/store/store.h"
#include "engine/trace/trace.h"

namespace {

// The store reads a key it does not hold as the default it is given; no game value is this.
constexpr int kAbsent = INT_MIN;

std::string describe(const std::map<std::string, int, std::less<>>& values) {
    std::string text = "{";
    for (const auto& [key, value] : values)
        text += (text.size() > 1 ? ", " : "") + key + ": " + std::to_string(value);
    return text + "}";
}

}  // namespace

StoreExpectation expectedStore(std::string_view trace, std::map<std::string, int, std::less<>> before) {
    StoreExpectation expected;
    expected.flushed = std::move(before);
    std::map<std::string, int, std::less<>> pending;
    std::istringstream lines{std::string(trace)};
    for (std::string line; std::getline(lines, line);) {
        // A line cut by the kill is no JSON; it told nothing that reached the disk.
        const nlohmann::json entry = nlohmann::json::parse(line, nullptr, false);
        if (!entry.is_object() || entry.value("kind", "") != "store") continue;
        const std::string op = entry.value("op", "");
        if (op == "set") {
            const nlohmann::json& value = entry["value"];
            pending[entry.value("key", "")] =
                value.is_boolean() ? (value.get<bool>() ? 1 : 0) : value.get<int>();
        } else if (op == "flush" && entry.value("written", false)) {
            for (const auto& [key, value] : pending) expected.flushed[key] = value;
            pending.clear();
        }
    }
    expected.withLaterWrites = expected.flushed;
    for (const auto& [key, value] : pending) expected.withLaterWrites[key] = value;
    expected.hasLaterWrites = expected.withLaterWrites != expected.flushed;
    return expected;
}

StoreVerdict checkStore(const std::filesystem::path& store, const StoreExpectation& expected) {
    StoreVerdict verdict;
    std::vector<std::string> logged;
    engine::Trace::setListener([&logged](std::string_view line) {
        if (line.find("\"kind\": \"log\"") != std::string_view::npos) logged.emplace_back(line);
    });
    {
        engine::Store opened(store);
        for (const auto& [key, value] : expected.withLaterWrites) {
            const int read = opened.getInt(key, kAbsent);
            if (read != kAbsent) verdict.values[key] = read;
        }
    }
    engine::Trace::setListener(nullptr);
    verdict.valid = logged.empty();
    verdict.asFlushed = verdict.values == expected.flushed;
    verdict.withLaterWrites = expected.hasLaterWrites && verdict.values == expected.withLaterWrites;
    if (!verdict.valid) {
        verdict.problem = "the store did not open cleanly: " + logged.front();
    } else if (!verdict.asFlushed && !verdict.withLaterWrites) {
        verdict.problem =
            "the store holds " + describe(verdict.values) + " instead of " + describe(expected.flushed);
    }
    return verdict;
}

std::map<std::string, int, std::less<>> readValues(std::string_view text) {
    std::map<std::string, int, std::less<>> values;
    std::istringstream in{std::string(text)};
    std::string key;
    int value = 0;
    while (in >> key >> value) values[key] = value;
    return values;
}

std::string writeValues(const std::map<std::string, int, std::less<>>& values) {
    std::string text;
    for (const auto& [key, value] : values) text += key + " " + std::to_string(value) + "\n";
    return text;
}
