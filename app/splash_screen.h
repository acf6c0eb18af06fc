#pragma once

#include <string>
#include <vector>

#include "app/screen.h"

namespace game {

// The first screen: the splash picture, the logo popping in and the loading picture, then the
// main menu after 3.0 s. It reports no analytics event and ignores the back key.
class SplashScreen : public Screen<SplashScreen> {
  public:
    // Its pictures, in the order it shows them: the launch has them decoded while the window is
    // being made, as they are the first frame's.
    static const std::vector<std::string>& pictures();
    // Leaves for the main menu (3.0 s after construction). It unpacks nothing: the activity
    // unpacks the resources and reports through nativeUnzipCallBack (bridge/resource_unpacking.h).
    void unZipFile();

  private:
    bool buildLayout() override;
};

}  // namespace game
