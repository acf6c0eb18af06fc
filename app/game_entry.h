#pragma once

#include <memory>

#include "engine/platform/application.h"

// The game's application object, for the program that runs it.
std::unique_ptr<engine::Application> makeGameApplication();
