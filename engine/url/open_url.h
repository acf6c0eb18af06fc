#pragma once

#include <string_view>

namespace engine {

// Hands a web address to the system's browser. Only http and https addresses are accepted; others
// are refused with a log line. With a window, the address goes to the system (`xdg-open` on the
// desktop, started directly with an argument vector and never through a shell; SDL's activity on
// Android); headless, or before there is a window, it is only written to the trace. True when the
// address was accepted.
bool openUrl(std::string_view url);

// True for an absolute http or https address with a host and no blanks or control characters.
bool isOpenableUrl(std::string_view url);

}  // namespace engine
