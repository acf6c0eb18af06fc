#pragma once

#include <string_view>

namespace game {

// Fixed when the game is built (CMake cache variables of the same names).
extern const std::string_view kPackageId;
// The game's store listing page (rate buttons).
extern const std::string_view kStoreUrl;
// The maker's page of other games in the store (more-games buttons).
extern const std::string_view kDeveloperUrl;
// The privacy-policy page (link in the first-run notice).
extern const std::string_view kPrivacyUrl;

}  // namespace game
