#pragma once

#include "app/screen.h"

namespace game {

// The first screen: the splash picture, the logo popping in and the loading picture, then the
// main menu after 3.0 s. It reports no analytics event and ignores the back key.
class SplashScreen : public Screen<SplashScreen> {
  public:
    // Leaves for the main menu (3.0 s after construction). It unpacks nothing: the activity
    // unpacks the resources and reports through nativeUnzipCallBack.
    void unZipFile();

  private:
    bool buildLayout() override;
};

// The activity's report that it finished unpacking the resources: logs "1" or "0". The splash
// screen does not wait for it, so nothing else happens.
void nativeUnzipCallBack(bool succeeded);

}  // namespace game
