// The desktop script reader, and the writer that the monkey records its runs with: whatever the
// reader accepts, the writer writes back as a script that reads as the same commands.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "desktop/monkey/script_writer.h"
#include "desktop/script.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const desktop::ScriptParse parsed = desktop::parseScript(text);
    if (const auto* error = std::get_if<desktop::ScriptError>(&parsed)) {
        FUZZ_CHECK(error->line >= 1 && !error->message.empty());
        for (char c : error->message) FUZZ_CHECK(c >= 0x20 && c < 0x7f);
        return 0;
    }
    const desktop::Script& script = std::get<desktop::Script>(parsed);
    const desktop::ScriptParse again = desktop::parseScript(desktop::scriptText(script));
    const auto* reread = std::get_if<desktop::Script>(&again);
    FUZZ_CHECK(reread != nullptr);
    FUZZ_CHECK(reread->commands.size() == script.commands.size());
    for (std::size_t i = 0; i < script.commands.size(); ++i) {
        FUZZ_CHECK(reread->commands[i].action == script.commands[i].action);
        FUZZ_CHECK(i == 0 || script.commands[i].line > script.commands[i - 1].line);
    }
    return 0;
}
