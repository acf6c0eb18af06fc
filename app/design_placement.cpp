#include "app/design_placement.h"

#include "app/design_scaling.h"
#include "toolkit/layout.h"

namespace game {

engine::Sprite* placeAtDesignScale(engine::Node* parent, const std::string& picture, double x, double y,
                                   int zOrder) {
    engine::Sprite* sprite = createSprite(parent, picture, designPoint(x, y), 0, zOrder);
    if (sprite) sprite->setScale(designScale());
    return sprite;
}

engine::Sprite* placeStretched(engine::Node* parent, const std::string& picture, double x, double y) {
    engine::Sprite* sprite = createSprite(parent, picture, designPoint(x, y), 0, 0);
    if (sprite) {
        const engine::Vec2 stretch = stretchScale();
        sprite->setScale(stretch.x, stretch.y);
    }
    return sprite;
}

}  // namespace game
