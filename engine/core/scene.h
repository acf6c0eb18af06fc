#pragma once

#include <memory>

#include "engine/core/color.h"
#include "engine/core/node.h"

namespace engine {

// The root of a screen's tree. Its content size is the window size.
class Scene : public Node {
  public:
    static std::unique_ptr<Scene> create();
    bool init() override;
};

// A full-window container (content size = the window size at init).
class Layer : public Node {
  public:
    static std::unique_ptr<Layer> create();
    bool init() override;
};

// A layer filled with one colour; its opacity is the colour's alpha.
class ColorLayer : public Layer {
  public:
    // Full window.
    static std::unique_ptr<ColorLayer> create(const Color4B& color);
    static std::unique_ptr<ColorLayer> create(const Color4B& color, float width, float height);

    explicit ColorLayer(const Color4B& fill);
    ColorLayer(const Color4B& fill, Size size);
    bool init() override;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

  private:
    bool fullWindow;
};

}  // namespace engine
