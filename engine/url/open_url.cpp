#include "engine/url/open_url.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/director.h"
#include "engine/platform/window_view.h"
#include "engine/trace/log.h"
#include "engine/trace/trace.h"
#include "engine/url/system_browser.h"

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
    return std::ranges::none_of(url, [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7F;
    });
}

bool openUrl(std::string_view url) {
    if (!isOpenableUrl(url)) {
        logText("url: refused to open '" + std::string(url) + "' (only http and https addresses)");
        return false;
    }
    trace("url", {{"url", url}});
    if (hasWindow()) handToSystemBrowser(std::string(url));
    return true;
}

}  // namespace engine
