#include "engine/platform/window_view.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/trace/log.h"

namespace engine {

namespace {

ViewOptions& defaultOptions() {
    static ViewOptions options;
    return options;
}

}  // namespace

void WindowView::setDefaultOptions(const ViewOptions& options) {
    defaultOptions() = options;
}

ViewOptions WindowView::getDefaultOptions() {
    return defaultOptions();
}

std::unique_ptr<WindowView> WindowView::create(const std::string& name) {
    return create(name, defaultOptions());
}

std::unique_ptr<WindowView> WindowView::create(const std::string& name, const ViewOptions& options) {
    if (options.width <= 0 || options.height <= 0) {
        log("window: refused size %d x %d", options.width, options.height);
        return nullptr;
    }
    if (options.headless) {
        // Before SDL starts its video and audio: no window and no sound device.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log("window: SDL video cannot start: %s", SDL_GetError());
        return nullptr;
    }
    const Uint32 flags = options.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    SDL_Window* window = SDL_CreateWindow(name.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options.width, options.height, flags);
    if (!window) {
        log("window: cannot make the window: %s", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool software =
        options.softwareRenderer || options.headless || (driver && SDL_strcasecmp(driver, "software") == 0);
    // Software drawing in a window goes to a plain window surface: a GL-backed one would load the
    // system's GL driver (with its compiler and threads, some 60 MiB) only to show the frame.
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* renderer = SDL_CreateRenderer(
        window, -1,
        SDL_RENDERER_TARGETTEXTURE | (software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED));
    if (!renderer && !software) {
        log("window: no accelerated renderer (%s); drawing in software", SDL_GetError());
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        log("window: cannot make the renderer: %s", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    return std::unique_ptr<WindowView>(new WindowView(name, options, window, renderer));
}

WindowView::WindowView(std::string name, const ViewOptions& options, SDL_Window* window,
                       SDL_Renderer* renderer)
    : name_(std::move(name)), options_(options), window_(window), renderer_(renderer) {
    width_ = options.width;
    height_ = options.height;
    SDL_GetRendererOutputSize(renderer_, &width_, &height_);
}

WindowView::~WindowView() {
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

}  // namespace engine
