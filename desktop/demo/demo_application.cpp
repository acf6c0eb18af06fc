/*
 * Starts the demo as an engine application: launch prepares the Director and runs the home screen,
 * and the background and foreground calls stop and restart the animation.
 */
#include "desktop/demo/demo_application.h"

#include "desktop/demo/demo_home.h"
#include "engine/core/director.h"
#include "engine/platform/application.h"
#include "engine/platform/window_view.h"

namespace desktop::demo {
namespace {

class DemoApplication : public engine::Application {
  public:
    bool launch() override {
        engine::Director& director = engine::Director::getInstance();
        // An existing view is kept. This has to be settled before createScene, because
        // DemoHome::init asks the Director for the window size.
        if (director.getWindowView() == nullptr)
            director.setWindowView(engine::WindowView::create("Quillory demo"));
        director.setAnimationInterval(1.0 / 60.0);
        director.runWithScene(DemoHome::createScene());
        return true;
    }
    void toBackground() override { engine::Director::getInstance().stopAnimation(); }
    void toForeground() override { engine::Director::getInstance().startAnimation(); }
};

}  // namespace

std::unique_ptr<engine::Application> makeDemoApplication() {
    return std::make_unique<DemoApplication>();
}

}  // namespace desktop::demo
