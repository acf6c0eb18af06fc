#include "desktop/monkey/sight.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/popup_tags.h"
#include "engine/core/director.h"
#include "engine/core/fade_transition.h"
#include "engine/core/scene.h"
#include "engine/core/sprite.h"
#include "engine/core/type_name.h"
#include "engine/ui/menu.h"
#include "games/matching_view.h"
#include "games/sequence_game.h"
#include "grownups/grown_up_gate.h"
#include "menus/main_screen.h"
#include "tracing/data/dot_layout.h"
#include "tracing/tracing_screen.h"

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

    void findPlays(const engine::Node& screen) {
        if (const auto* tracing = dynamic_cast<const game::TracingScreen*>(&screen)) {
            tracingPlay(*tracing);
        } else if (const auto* matching = dynamic_cast<const game::MatchingView*>(&screen)) {
            matchingPlays(*matching);
        } else if (const auto* sequence = dynamic_cast<const game::SequenceGame*>(&screen)) {
            sequencePlay(*sequence);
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

    // The dots from the one due next to the end of its stroke.
    void tracingPlay(const game::TracingScreen& screen) {
        const tracing::GlyphSet set = screen.getTracingSet().glyphs;
        const int glyph = screen.getGlyph();
        const int next = screen.getNextDot();
        const int stroke = tracing::strokeOfDot(set, glyph, next);
        if (stroke == 0) return;
        std::vector<WindowPoint> path;
        for (int dot = next; dot <= tracing::dotsOfStroke(set, glyph, stroke).last; ++dot) {
            path.push_back(pixel(screen.windowPointOf(tracing::dotPoint(set, glyph, dot))));
        }
        sight.plays.push_back(std::move(path));
    }

    void matchingPlays(const game::MatchingView& screen) {
        for (int left = 0; left < game::MatchingView::kRows; ++left) {
            for (int right = 0; right < game::MatchingView::kRows; ++right) {
                const engine::Sprite* from = screen.getLeftItems()[left];
                const engine::Sprite* to = screen.getRightItems()[right];
                if (from == nullptr || to == nullptr) continue;
                if (screen.getLeftValues()[left] != screen.getRightValues()[right]) continue;
                sight.plays.push_back({centreOf(*from), centreOf(*to)});
            }
        }
    }

    void sequencePlay(const game::SequenceGame& screen) {
        const int wagon = screen.getMissingValue() - screen.getStartValue();
        if (wagon < 0 || wagon >= game::SequenceGame::kWagons || screen.getWagonItems()[wagon] == nullptr)
            return;
        for (int option = 0; option < game::SequenceGame::kOptions; ++option) {
            const engine::Sprite* picture = screen.getOptionItems()[option];
            if (picture == nullptr || screen.getOptionValues()[option] != screen.getMissingValue()) continue;
            sight.plays.push_back({centreOf(*picture), centreOf(*screen.getWagonItems()[wagon])});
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
