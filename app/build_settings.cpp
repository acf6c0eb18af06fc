#include "app/build_settings.h"

namespace game {

const std::string_view kPackageId = QUILLORY_PACKAGE_ID;
const std::string_view kStoreUrl = QUILLORY_STORE_URL;
const std::string_view kDeveloperUrl = QUILLORY_DEVELOPER_URL;
const std::string_view kPrivacyUrl = QUILLORY_PRIVACY_URL;

}  // namespace game
