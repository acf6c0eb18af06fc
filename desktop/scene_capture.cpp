#include "desktop/scene_capture.h"

#include <cmath>

#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/core/sprite.h"
#include "engine/core/type_name.h"
#include "engine/text/text_node.h"

namespace desktop {
namespace {

std::optional<std::string> textureOf(const engine::Node& node) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
    if (sprite == nullptr || sprite->getTextureFileName().empty()) return std::nullopt;
    return sprite->getTextureFileName();
}

std::optional<std::string> textOf(const engine::Node& node) {
    const auto* label = dynamic_cast<const engine::TextNode*>(&node);
    if (label == nullptr) return std::nullopt;
    return label->getDisplayedText();
}

}  // namespace

DumpNode captureNode(const engine::Node& node) {
    DumpNode dump;
    dump.type = engine::typeName(node);
    dump.name = node.getName();
    dump.tag = node.getTag();
    dump.z = node.getLocalZOrder();
    dump.visible = node.isVisible();
    const engine::Node* parent = node.getParent();
    const engine::Vec2 position =
        parent ? parent->convertToWorldSpace(node.getPosition()) : node.getPosition();
    dump.position = {position.x, position.y};
    dump.scale = {node.getScaleX(), node.getScaleY()};
    dump.rotation = node.getRotation();
    dump.opacity = node.getOpacity();
    const engine::Rect box =
        node.getNodeToWorldTransform().apply(engine::Rect(engine::Vec2::ZERO, node.getContentSize()));
    dump.bbox = {box.origin.x, box.origin.y, box.size.width, box.size.height};
    dump.texture = textureOf(node);
    dump.text = textOf(node);
    dump.actions = static_cast<int>(node.getNumberOfRunningActions());
    for (const engine::Node* child : node.getChildren()) dump.children.push_back(captureNode(*child));
    return dump;
}

SceneDump captureScene(const engine::Director& director) {
    SceneDump dump;
    dump.time = director.getTotalTime();
    const engine::Size window = director.getWinSize();
    dump.window = {static_cast<int>(std::lround(window.width)), static_cast<int>(std::lround(window.height))};
    if (std::string screen = director.getRunningScreenName(); !screen.empty())
        dump.screen = std::move(screen);
    // During a fade the director runs the transition, which holds the scenes without showing them
    // as children: the tree of the scene being entered is the one that goes with the screen.
    if (const engine::Scene* scene = director.getCurrentScene()) dump.root = captureNode(*scene);
    return dump;
}

}  // namespace desktop
