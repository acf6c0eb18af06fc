/*
 * Builds the window-sized root and layer nodes, and the coloured layer that draws itself as one
 * flat quad. Each init takes the window size from the Director at that moment; nothing here
 * follows a later change of it.
 */
#include "engine/core/scene.h"

#include "engine/core/director.h"
#include "engine/render/renderer.h"

namespace engine {

std::unique_ptr<Scene> Scene::create() {
    return createNode<Scene>();
}

bool Scene::init() {
    if (!Node::init()) return false;
    setContentSize(Director::getInstance().getWinSize());
    return true;
}

std::unique_ptr<Layer> Layer::create() {
    return createNode<Layer>();
}

bool Layer::init() {
    if (!Node::init()) return false;
    setContentSize(Director::getInstance().getWinSize());
    return true;
}

std::unique_ptr<ColorLayer> ColorLayer::create(const Color4B& color) {
    return createNode<ColorLayer>(color);
}

std::unique_ptr<ColorLayer> ColorLayer::create(const Color4B& color, float width, float height) {
    return createNode<ColorLayer>(color, Size(width, height));
}

ColorLayer::ColorLayer(const Color4B& fill) : fullWindow(true) {
    setColor({fill.r, fill.g, fill.b});
    setOpacity(fill.a);
}

ColorLayer::ColorLayer(const Color4B& fill, Size size) : fullWindow(false) {
    setColor({fill.r, fill.g, fill.b});
    setOpacity(fill.a);
    setContentSize(size);
}

// Layer::init sets the window size over whatever the constructor stored, so a fixed size is read
// first and put back: a 200 x 50 layer stays 200 x 50.
bool ColorLayer::init() {
    const Size size = getContentSize();
    if (!Layer::init()) return false;
    if (!fullWindow) setContentSize(size);
    return true;
}

void ColorLayer::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const std::uint8_t shownOpacity = getDisplayedOpacity();
    if (shownOpacity == 0) return;
    const Size size = getContentSize();
    const Color4B shownColor(getColor(), shownOpacity);
    const Vec2 corners[] = {{0, 0}, {size.width, 0}, {size.width, size.height}, {0, size.height}};
    Quad quad;
    for (std::size_t i = 0; i < quad.size(); ++i)
        quad[i] = {nodeToWorld.apply(corners[i]), Vec2::ZERO, shownColor};
    // The colour carries its opacity only in alpha and is not multiplied by it beforehand, hence
    // this blend mode.
    renderer.addQuad(nullptr, quad, BlendFunc::ALPHA_NON_PREMULTIPLIED);
}

}  // namespace engine
