#include "engine/platform/engine_start.h"

#include "engine/core/director.h"

namespace engine {

bool startEngine(const std::string& name, const ViewOptions& options) {
    WindowView::setDefaultOptions(options);
    auto view = WindowView::create(name, options);
    if (!view) return false;
    Director& director = Director::getInstance();
    director.setWindowView(std::move(view));
    // Headless runs step virtual time: what is loaded ahead lands at the same frame every run.
    director.getTextureCache().setLoadingAheadInStep(options.headless);
    return true;
}

bool startHeadless(int width, int height) {
    ViewOptions options;
    options.width = width;
    options.height = height;
    options.headless = true;
    options.softwareRenderer = true;
    return startEngine("Quillory", options);
}

void stopEngine() {
    Director::getInstance().reset();
}

}  // namespace engine
