#pragma once

#include "desktop/scene_dump.h"

namespace engine {
class Director;
class Node;
}  // namespace engine

namespace desktop {

// The node and its subtree as the dump shows them.
DumpNode captureNode(const engine::Node& node);

// What the director runs now: time, window, screen and the running scene's tree.
SceneDump captureScene(const engine::Director& director);

}  // namespace desktop
