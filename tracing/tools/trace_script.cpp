// Writes a script for the desktop program that plays the tracing games as a child would (see
// script_writer.h for the words):
//
//   quillory_trace_script --res DIR [--size WxH] [--speed UNITS] WORDS... > FILE.qs
#include <charconv>
#include <iostream>
#include <span>
#include <string>
#include <string_view>

#include "tracing/tools/script_writer.h"

namespace {

constexpr int kExitUsage = 2;

// Succeeds only when the number takes up the whole text: for "12x" the parse stops at the x, so
// end falls short and the result is false. Empty text, a leading space or plus sign, and a value
// too big for int fail too. A minus sign is accepted, so callers check the range.
bool readNumber(std::string_view text, int& value) {
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
    return problem == std::errc() && end == text.data() + text.size();
}

// Options and words may be mixed; the words keep their order and are not checked here. On false,
// problem holds the message and request may be partly filled.
bool parse(std::span<char*> args, tracing::ScriptRequest& request, std::string& problem) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg != "--res" && arg != "--size" && arg != "--speed") {
            request.words.emplace_back(arg);
            continue;
        }
        if (i + 1 >= args.size()) {
            problem = std::string(arg) + " needs a value";
            return false;
        }
        // Stepping i here keeps the option's value from being read as a word in the next round.
        const std::string_view value = args[++i];
        int width = 0;
        int height = 0;
        int speed = 0;
        if (arg == "--res") {
            request.res = std::string(value);
        } else if (arg == "--size") {
            // Splits at the first x: "1024x768" gives 1024 and 768, while "10x20x30" fails because
            // "20x30" is not wholly a number.
            const std::size_t x = value.find('x');
            if (x == std::string_view::npos || !readNumber(value.substr(0, x), width) ||
                !readNumber(value.substr(x + 1), height) || width <= 0 || height <= 0) {
                problem = "--size wants WxH";
                return false;
            }
            request.window = {static_cast<float>(width), static_cast<float>(height)};
        } else if (!readNumber(value, speed) || speed <= 0) {
            problem = "--speed wants a positive whole number";
            return false;
        } else {
            request.speed = static_cast<float>(speed);
        }
    }
    // Tested after the loop, since --res may stand anywhere among the arguments.
    if (request.res.empty()) {
        problem = "--res DIR is needed (the built resource folder)";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    tracing::ScriptRequest request;
    std::string problem;
    if (!parse(std::span<char*>(argv + 1, static_cast<std::size_t>(argc - 1)), request, problem)) {
        std::cerr << "quillory_trace_script: " << problem << "\n";
        return kExitUsage;
    }
    const tracing::WrittenScript script = tracing::writeTraceScript(request);
    // Messages go to stderr and the script alone to stdout, so a redirected file never holds an
    // error text.
    if (!script.error.empty()) {
        std::cerr << "quillory_trace_script: " << script.error << "\n";
        return kExitUsage;
    }
    std::cout << script.text;
    return 0;
}
