#pragma once

#include <memory>
#include <string>

#include "engine/core/geometry.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

// How views are made: the program sets this once from its options (size, headless); a view
// created by name alone uses it.
struct ViewOptions {
    int width = 1024;
    int height = 768;
    // Offscreen video and dummy audio: no window appears.
    bool headless = false;
    // SDL's software renderer, so that pixels are the same on every machine.
    bool softwareRenderer = false;
    // The whole screen at its own resolution; width and height are then the size of the window
    // that leaving full screen gives back.
    bool fullscreen = false;
    // Headless there is no real screen: full screen fills a screen of this size, by default the
    // window size (0 x 0).
    int screenWidth = 0;
    int screenHeight = 0;
};

// The window (or the offscreen surface) and its SDL renderer.
class WindowView {
  public:
    static void setDefaultOptions(const ViewOptions& options);
    static ViewOptions getDefaultOptions();

    // Null (and a log line) when SDL cannot make the window or the renderer.
    static std::unique_ptr<WindowView> create(const std::string& name);
    static std::unique_ptr<WindowView> create(const std::string& name, const ViewOptions& options);
    ~WindowView();
    WindowView(const WindowView&) = delete;
    WindowView& operator=(const WindowView&) = delete;

    const std::string& getName() const { return name; }
    // Pixels of the drawable area.
    int getPixelsWide() const { return width; }
    int getPixelsHigh() const { return height; }
    Size getFrameSize() const { return Size(static_cast<float>(width), static_cast<float>(height)); }
    bool isHeadless() const { return options.headless; }
    bool isFullscreen() const { return fullscreen; }
    // Asks for full screen or the window; the drawable size follows (at once headless, through
    // the window system's events in a window), and refreshSize() takes it up.
    void setFullscreen(bool on);
    // Reads the drawable size again; true when it changed.
    bool refreshSize();
    SDL_Window* getSdlWindow() const { return window; }
    SDL_Renderer* getSdlRenderer() const { return renderer; }

  private:
    WindowView(std::string name, const ViewOptions& options, SDL_Window* window, SDL_Renderer* renderer);

    std::string name;
    ViewOptions options;
    SDL_Window* window;
    SDL_Renderer* renderer;
    int width;
    int height;
    bool fullscreen;
};

}  // namespace engine
