#pragma once

union SDL_Event;

namespace engine {
class Application;
class Director;
}  // namespace engine

namespace desktop {

// Switches between the window and full screen, as F11 does. Headless the view's size changes at
// once; in a window it follows when the window system has done it (a size event).
void switchFullscreen(engine::Director& director);

// Takes up the view's drawable size: when it changed, the frame follows and the application lays
// the running screen out again. Call between frames.
void takeUpWindowSize(engine::Director& director, engine::Application& application);

// The mouse pointer is hidden while a touch screen is used and shown again when the mouse moves,
// so that a child's finger does not drag an arrow about.
class PointerVisibility {
  public:
    void notice(const SDL_Event& event);
    bool isHidden() const { return hidden; }

  private:
    bool hidden = false;
};

}  // namespace desktop
