#include "desktop/monkey/sight.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/activities.h"
#include "app/game_screen.h"
#include "app/popup_tags.h"
#include "engine/core/director.h"
#include "engine/core/fade_transition.h"
#include "engine/core/scene.h"
#include "engine/core/sprite.h"
#include "engine/core/type_name.h"
#include "engine/ui/menu.h"
#include "grownups/grown_up_gate.h"
#include "menus/main_screen.h"

namespace desktop {
namespace {

// A picture that covers more of the window than this is a background, not something to press.
constexpr float kLargestTargetShare = 0.5f;

class Looker {
  public:
    explicit Looker(engine::Director& engineDirector) : director(engineDirector) {
        const engine::Size window = director.getWinSize();
        sight.width = window.width;
        sight.height = window.height;
    }

    Sight look() {
        sight.fading = director.isInTransition() || director.getPendingScene() != nullptr;
        const engine::Scene* scene = director.getCurrentScene();
        if (scene == nullptr || scene->getChildrenCount() == 0) return std::move(sight);
        const engine::Node& screen = *scene->getChildren().front();
        sight.screen = engine::typeName(screen);
        if (const auto* game = dynamic_cast<const game::ScreenBase*>(&screen)) {
            if (const game::Activity* played = game::findActivity(game->playedActivity()))
                sight.playWeight = played->monkeyPlayWeight;
        }
        for (const engine::Node* child : screen.getChildren()) {
            const bool isPopup =
                std::ranges::find(game::kPopupTags, child->getTag()) != game::kPopupTags.end();
            sight.popupShown = sight.popupShown || isPopup;
            collect(*child, isPopup ? sight.popupTargets : sight.targets);
        }
        if (!sight.popupShown) findPlays(screen);
        return std::move(sight);
    }

  private:
    WindowPoint pixel(engine::Vec2 world) const {
        const engine::Vec2 view = director.convertToUI(world);
        return {std::round(view.x * 10.0f) / 10.0f, std::round(view.y * 10.0f) / 10.0f};
    }

    engine::Rect worldBox(const engine::Node& node) const {
        return node.getNodeToWorldTransform().apply(engine::Rect(engine::Vec2::ZERO, node.getContentSize()));
    }

    WindowPoint centreOf(const engine::Node& node) const {
        const engine::Rect box = worldBox(node);
        return pixel({box.getMidX(), box.getMidY()});
    }

    bool isPressable(const engine::Node& node) const {
        // Coloured boxes are the grown-ups' keys and tiles.
        if (dynamic_cast<const engine::Sprite*>(&node) == nullptr &&
            dynamic_cast<const engine::MenuItemSprite*>(&node) == nullptr &&
            dynamic_cast<const engine::ColorLayer*>(&node) == nullptr) {
            return false;
        }
        const engine::Rect box = worldBox(node);
        const float area = box.size.width * box.size.height;
        const engine::Vec2 centre(box.getMidX(), box.getMidY());
        return area > 0.0f && area < kLargestTargetShare * sight.width * sight.height && centre.x >= 0.0f &&
               centre.y >= 0.0f && centre.x <= sight.width && centre.y <= sight.height;
    }

    void collect(const engine::Node& node, std::vector<WindowPoint>& into) const {
        if (!node.isVisible()) return;
        if (isPressable(node)) into.push_back(centreOf(node));
        for (const engine::Node* child : node.getChildren()) collect(*child, into);
    }

    // A game screen's own moves, in window pixels; the grown-ups' gate and its button.
    void findPlays(const engine::Node& screen) {
        if (const auto* game = dynamic_cast<const game::GameScreen*>(&screen)) {
            for (const std::vector<engine::Vec2>& move : game->solvingMoves()) {
                std::vector<WindowPoint> path;
                path.reserve(move.size());
                for (const engine::Vec2 point : move) path.push_back(pixel(point));
                sight.plays.push_back(std::move(path));
            }
        } else if (const auto* gate = dynamic_cast<const game::GrownUpGate*>(&screen)) {
            gateAnswer(*gate);
        } else if (const auto* menu = dynamic_cast<const game::MainScreen*>(&screen)) {
            if (menu->getGrownUpsButton()) sight.holds.push_back(centreOf(*menu->getGrownUpsButton()));
        }
    }

    void gateAnswer(const game::GrownUpGate& gate) {
        for (const int digit : gate.getQuestion().getDigits()) {
            const engine::ColorLayer* key = gate.getKeys()[static_cast<std::size_t>(digit)];
            if (key == nullptr) return;
            sight.answer.push_back(centreOf(*key));
        }
    }

    engine::Director& director;
    Sight sight;
};

}  // namespace

Sight look(engine::Director& director) {
    return Looker(director).look();
}

}  // namespace desktop
