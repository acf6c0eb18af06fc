#include "menus/privacy_notice.h"

namespace game {

namespace {

constexpr std::string_view kBeforeLink =
    "<font size='30' color='#000000'>Welcome Parents!<br/>Before your kids can use this app, we want to "
    "inform you that it may collect and process personal and non-personal data."
    "<br/>We take the security of users' data seriously, so we strongly recommend that you read the full "
    "terms of the app's privacy policy.<br/>By pressing the button below you confirm that you have read "
    "and understood <a href='";
constexpr std::string_view kAfterLink = "'>Privacy Policy</a>.<br/>Enjoy and Thank You !!<br/></font>";

// The address goes inside a quoted attribute: a query string's '&' or a quote in it must not end
// the attribute or break the markup.
std::string escapedForAttribute(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '\'':
                escaped += "&apos;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

}  // namespace

std::string privacyNoticeMarkup(std::string_view privacyUrl) {
    std::string markup(kBeforeLink);
    markup += escapedForAttribute(privacyUrl);
    markup += kAfterLink;
    return markup;
}

}  // namespace game
