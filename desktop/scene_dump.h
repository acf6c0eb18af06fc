#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "desktop/options.h"

// The scene graph as plain data, and its JSON form: what `dump` writes for tests and QA to read.
namespace desktop {

struct DumpNode {
    std::string type;  // the node's class, without namespaces
    std::string name;
    int tag = -1;
    int z = 0;
    bool visible = true;
    std::array<float, 2> position{};  // world, origin bottom left
    std::array<float, 2> scale{1.0f, 1.0f};
    float rotation = 0.0f;  // degrees, clockwise
    int opacity = 255;
    std::array<float, 4> bbox{};  // x, y, width, height in the world
    std::optional<std::string> texture;
    std::optional<std::string> text;
    int actions = 0;  // running actions
    std::vector<DumpNode> children;
};

struct SceneDump {
    double time = 0.0;  // virtual seconds
    WindowSize window;
    std::optional<std::string> screen;  // the running screen's class; nothing for an empty scene
    std::optional<DumpNode> root;       // the screen's scene (during a fade, the one entered); nothing before
                                        // the first one runs
};

// Indented JSON, one node's own fields a line, ending in a newline.
std::string toJson(const SceneDump& dump);

}  // namespace desktop
