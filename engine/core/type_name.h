#pragma once

#include <string>

namespace engine {

class Node;

// The node's dynamic class name without namespaces ("AbcdCapital", "Sprite").
std::string typeName(const Node& node);

}  // namespace engine
