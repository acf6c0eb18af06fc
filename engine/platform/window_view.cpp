#include "engine/platform/window_view.h"

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <utility>

#include "engine/trace/log.h"

namespace engine {

namespace {

ViewOptions& defaultOptions() {
    static ViewOptions options;
    return options;
}

// While it lives, X's input method is given an empty compose table unless the user named one.
// The game reads no typed text, so the table (some thousands of key sequences, which SDL's video
// start reads a character at a time) would only hold up the first frame, by some 8 to 13 ms. The
// variable goes again at once: whatever the game opens later, a browser for the store page,
// inherits the user's environment as it was.
class EmptyComposeTable {
  public:
    EmptyComposeTable() : setHere(std::getenv(kVariable) == nullptr) {
        if (setHere) setenv(kVariable, "/dev/null", 1);
    }
    ~EmptyComposeTable() {
        if (setHere) unsetenv(kVariable);
    }
    EmptyComposeTable(const EmptyComposeTable&) = delete;
    EmptyComposeTable& operator=(const EmptyComposeTable&) = delete;

  private:
    static constexpr const char* kVariable = "XCOMPOSEFILE";
    bool setHere;  // the user named no table of their own
};

// SDL's video and events; false (and a log line) when they cannot start.
bool startVideo(bool headless) {
    std::optional<EmptyComposeTable> composeTable;
    if (!headless) composeTable.emplace();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) return true;
    log("window: SDL video cannot start: %s", SDL_GetError());
    return false;
}

// The size of the headless screen that full screen fills.
std::pair<int, int> headlessScreenSize(const ViewOptions& options) {
    if (options.screenWidth > 0 && options.screenHeight > 0)
        return {options.screenWidth, options.screenHeight};
    return {options.width, options.height};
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
    if (!startVideo(options.headless)) return nullptr;
    Uint32 flags = options.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.fullscreen && !options.headless) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // The offscreen driver has no screen of its own: a headless full screen is a window of the
    // screen's size.
    const auto [width, height] = options.fullscreen && options.headless
                                     ? headlessScreenSize(options)
                                     : std::pair{options.width, options.height};
    SDL_Window* window =
        SDL_CreateWindow(name.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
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

WindowView::WindowView(std::string viewName, const ViewOptions& viewOptions, SDL_Window* sdlWindow,
                       SDL_Renderer* sdlRenderer)
    : name(std::move(viewName)),
      options(viewOptions),
      window(sdlWindow),
      renderer(sdlRenderer),
      width(viewOptions.width),
      height(viewOptions.height),
      fullscreen(viewOptions.fullscreen) {
    refreshSize();
}

void WindowView::setFullscreen(bool on) {
    if (on == fullscreen) return;
    if (options.headless) {
        const auto [windowWidth, windowHeight] =
            on ? headlessScreenSize(options) : std::pair{options.width, options.height};
        SDL_SetWindowSize(window, windowWidth, windowHeight);
    } else if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log("window: cannot switch %s: %s", on ? "to full screen" : "to a window", SDL_GetError());
        return;
    }
    fullscreen = on;
}

bool WindowView::refreshSize() {
    int windowWidth = width;
    int windowHeight = height;
    // With a target bound SDL answers the target's size, not the window's.
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    if (target) SDL_SetRenderTarget(renderer, nullptr);
    const bool read = SDL_GetRendererOutputSize(renderer, &windowWidth, &windowHeight) == 0;
    if (target) SDL_SetRenderTarget(renderer, target);
    if (!read || windowWidth <= 0 || windowHeight <= 0) return false;
    if (windowWidth == width && windowHeight == height) return false;
    width = windowWidth;
    height = windowHeight;
    return true;
}

WindowView::~WindowView() {
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

}  // namespace engine
