#pragma once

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
void runWindowLoop(engine::Director& director, engine::Application& application);

}  // namespace desktop
