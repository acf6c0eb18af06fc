#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// What a store must hold after the process that wrote it was killed, told by that process's trace:
// the values as of its last flush, on top of what the store held when the process started. Writes
// after the last flush may be lost; if the kill fell between a commit and the trace line that
// reports it, they are all there.
struct StoreExpectation {
    std::map<std::string, int, std::less<>> flushed;
    std::map<std::string, int, std::less<>> withLaterWrites;
    bool hasLaterWrites = false;
};

StoreExpectation expectedStore(std::string_view trace, std::map<std::string, int, std::less<>> before);

struct StoreVerdict {
    bool valid = false;  // the store opened without being found damaged
    bool asFlushed = false;
    bool withLaterWrites = false;                    // holds the writes after the last traced flush too
    std::map<std::string, int, std::less<>> values;  // what it held, for the keys expected
    std::string problem;                             // why it is not what was expected
};

// Opens the store as the game does on its next launch and compares it with what is expected.
StoreVerdict checkStore(const std::filesystem::path& store, const StoreExpectation& expected);

// "key value" lines, and back.
std::map<std::string, int, std::less<>> readValues(std::string_view text);
std::string writeValues(const std::map<std::string, int, std::less<>>& values);
