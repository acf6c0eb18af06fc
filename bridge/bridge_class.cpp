#include "bridge/bridge_class.h"

#include "app/build_settings.h"
#include "bridge/obj_calls.h"
#include "engine/url/open_url.h"

namespace game {

void BridgeClass::GAanalitics(const std::string& eventName) {
    ObjCalls::LogEvent(eventName.c_str());
}

void BridgeClass::Show_MoreGames() {
    engine::openUrl(kDeveloperUrl);
}

void BridgeClass::ShareAppLink() {
    ObjCalls::Share_Post("", "");
}

}  // namespace game
