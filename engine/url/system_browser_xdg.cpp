#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

#include "engine/trace/log.h"
#include "engine/url/system_browser.h"

namespace engine {

void handToSystemBrowser(const std::string& url) {
    std::string program = "xdg-open";
    std::string argument = url;
    char* arguments[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int error = posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ);
    if (error != 0) {
        logText("url: cannot start xdg-open: " + std::string(std::strerror(error)));
        return;
    }
    // xdg-open may wait for the browser; reap it in the background instead of blocking the frame.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
}

}  // namespace engine
