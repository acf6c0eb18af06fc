#include "engine/url/open_url.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstring>
#include <string>
#include <thread>

#include "engine/core/director.h"
#include "engine/platform/window_view.h"
#include "engine/trace/log.h"
#include "engine/trace/trace.h"

extern char** environ;

namespace engine {

namespace {

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

bool hasWindow() {
    const WindowView* view = Director::getInstance().getWindowView();
    return view && !view->isHeadless();
}

void launchBrowser(const std::string& url) {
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

}  // namespace

bool isOpenableUrl(std::string_view url) {
    std::size_t hostStart = 0;
    if (startsWithIgnoringCase(url, "https://")) {
        hostStart = 8;
    } else if (startsWithIgnoringCase(url, "http://")) {
        hostStart = 7;
    } else {
        return false;
    }
    if (hostStart >= url.size() || url[hostStart] == '/') return false;
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F) return false;
    }
    return true;
}

bool openUrl(std::string_view url) {
    if (!isOpenableUrl(url)) {
        logText("url: refused to open '" + std::string(url) + "' (only http and https addresses)");
        return false;
    }
    trace("url", {{"url", url}});
    if (hasWindow()) launchBrowser(std::string(url));
    return true;
}

}  // namespace engine
