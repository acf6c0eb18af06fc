#pragma once

#include <memory>

namespace engine {
class Application;
}

namespace desktop::demo {

// A small application of its own that shows sprites, actions, touches and the back key at work,
// for running the program before (or apart from) the game.
std::unique_ptr<engine::Application> makeDemoApplication();

}  // namespace desktop::demo
