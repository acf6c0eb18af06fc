#pragma once

#include <string>
#include <string_view>

namespace game {

// The text of the first-run notice for parents, as rich-text markup: black text of size 30 with
// line breaks and one link, "Privacy Policy", to the given page.
std::string privacyNoticeMarkup(std::string_view privacyUrl);

}  // namespace game
