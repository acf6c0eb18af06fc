#pragma once

#include <cstdint>

namespace engine {
class Application;
class Director;
}  // namespace engine

namespace desktop {

// Plays in a real window until it is closed or the application ends: the mouse and the touch
// screen are the finger, Escape, Backspace and Android's back key the back key; minimising the
// window or Android pausing the activity sends the application to the background, restoring or
// resuming brings it back; F11 switches between the window and full screen. Real frame times
// feed the director.
//
// The loop sleeps until an event comes, or until the next frame is due while something moves
// (an action, a timer, a fade): a screen at rest costs nothing. An event ends the sleep at once
// and the frame that shows it is made and presented without waiting for a frame's time.
void runWindowLoop(engine::Director& director, engine::Application& application);

// Told by the window loop how its frames and input go, so that a profile can time them. Times
// are SDL's performance counter, in seconds.
class WindowLoopWatch {
  public:
    virtual ~WindowLoopWatch() = default;
    // The loop began (its first frame follows).
    virtual void loopBegan(double now) = 0;
    // An input event that arrived at `arrival` was handed to the game.
    virtual void inputTaken(double arrival) = 0;
    // A frame that began at `frameBegan` was stepped; `drawn` when it was also presented, at `now`.
    virtual void frameStepped(bool drawn, double frameBegan, double now) = 0;
    virtual void loopEnded(double now) = 0;
};

// The clock of the times a watch is told: SDL's performance counter, in seconds.
double windowLoopSeconds();

// The watch of the window loops run from now on; null for none. It must outlive the loop.
void watchWindowLoop(WindowLoopWatch* watch);

}  // namespace desktop
