#pragma once

namespace game {

// The activity's report that it finished unpacking the resources: logs "1" or "0". The splash
// screen does not wait for it, so nothing else happens.
void nativeUnzipCallBack(bool succeeded);

}  // namespace game
