#pragma once

namespace engine {

// What the application asks of the graphics context before the window exists.
struct ContextAttributes {
    int red = 8;
    int green = 8;
    int blue = 8;
    int alpha = 8;
    int depth = 24;
    int stencil = 8;
    int samples = 0;

    constexpr bool operator==(const ContextAttributes&) const = default;
};

// The game's life cycle as the platform drives it: the context request and the preparation before
// the window is made, launch once the engine is ready, and the trips to the background and back.
class Application {
  public:
    virtual ~Application() = default;

    // Called first; the application states its wishes with setContextAttributes.
    virtual void initContextAttributes() {}
    // Called next, before the window is made: what launch will need and can be under way while
    // the window is being made (the first screen's pictures can be decoding ahead).
    virtual void prepareLaunch() {}
    // The engine is ready (a window view may already exist); false ends the program.
    virtual bool launch() = 0;
    virtual void toBackground() {}
    virtual void toForeground() {}
    // The window changed size (full screen and back), between frames; the director's window
    // size is already the new one.
    virtual void windowResized() {}

    static void setContextAttributes(const ContextAttributes& attributes);
    static ContextAttributes getContextAttributes();
};

}  // namespace engine
