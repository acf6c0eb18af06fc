#pragma once

#include <string>

#include "engine/core/node.h"

namespace engine {

// The base of the nodes that show text (system-font labels, bitmap-font labels, rich text), so
// that the scene dump and tests can read what a screen says without knowing the label kinds.
class TextNode : public Node {
  public:
    // The text shown, as plain UTF-8 (rich text without its markup, line breaks as '\n').
    virtual std::string getDisplayedText() const = 0;
};

}  // namespace engine
