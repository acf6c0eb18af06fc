#include "desktop/monkey/invariants.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <span>
#include <string_view>
#include <vector>

#include "app/design_scaling.h"
#include "app/game_state.h"
#include "app/popup_tags.h"
#include "app/screen.h"
#include "engine/core/director.h"
#include "engine/core/fade_transition.h"
#include "engine/core/scene.h"
#include "engine/core/sprite.h"
#include "engine/core/type_name.h"
#include "engine/events/event_dispatcher.h"
#include "games/matching_view.h"
#include "games/sequence_game.h"

namespace desktop {
namespace {

constexpr int kLetterCount = 26;
constexpr int kNumberCount = 20;

// A screen shows one popup at a time; the exit prompt is a label of the main menu, shown once.

// What a screen that reads the shared state needs of it.
struct ScreenRule {
    std::string_view screen;
    std::array<int, 2> activityCodes;  // whichGame must be one of them
    int lastNumber;                    // whichNumber runs from 1 to this
};

constexpr std::array kScreenRules = {
    ScreenRule{"AbcdCapital", {game::kCapitalTracing, game::kCapitalTracing}, kLetterCount},
    ScreenRule{"AbcdSmall", {game::kSmallTracing, game::kSmallTracing}, kLetterCount},
    ScreenRule{"numberTraceing", {game::kNumberTracing, game::kNumberTracing}, kNumberCount},
    ScreenRule{"MatchingView", {game::kMatchingLetters, game::kMatchingNumbers}, kLetterCount},
    ScreenRule{"SequenceGame", {game::kSequenceNumbers, game::kSequenceLetters}, kLetterCount},
};

std::string describe(const engine::Node& node) {
    std::string text = engine::typeName(node);
    if (!node.getName().empty()) text += " \"" + node.getName() + "\"";
    if (node.getTag() != engine::Node::kNoTag) text += " tag " + std::to_string(node.getTag());
    return text;
}

const engine::Node& rootOf(const engine::Node& node) {
    const engine::Node* root = &node;
    while (root->getParent() != nullptr) root = root->getParent();
    return *root;
}

std::optional<std::string> checkScene(const engine::Scene& scene, std::string_view role) {
    const std::vector<engine::Node*> children = scene.getChildren();
    if (children.size() != 1) {
        return std::string(role) + " holds " + std::to_string(children.size()) +
               " children instead of one screen";
    }
    const engine::Node& screen = *children.front();
    if (dynamic_cast<const game::ScreenBase*>(&screen) == nullptr) {
        return std::string(role) + " holds " + describe(screen) + ", which is no screen";
    }
    std::string popups;
    int popupCount = 0;
    int exitPrompts = 0;
    for (const engine::Node* child : screen.getChildren()) {
        exitPrompts += child->getTag() == game::kExitPromptTag ? 1 : 0;
        if (std::ranges::find(game::kPopupTags, child->getTag()) == game::kPopupTags.end()) continue;
        popups += (popupCount++ > 0 ? " and " : "") + std::to_string(child->getTag());
    }
    if (popupCount > 1) {
        return engine::typeName(screen) + " shows " + std::to_string(popupCount) + " popups at once (tags " +
               popups + ")";
    }
    if (exitPrompts > 1)
        return engine::typeName(screen) + " shows " + std::to_string(exitPrompts) + " exit prompts";
    return std::nullopt;
}

std::optional<std::string> checkSharedState(const engine::Scene& current) {
    if (game::whichGame < game::kCapitalTracing || game::whichGame > game::kMatchingNumbers) {
        return "whichGame is " + std::to_string(game::whichGame) + ", no activity code";
    }
    if (game::whichNumber < 1 || game::whichNumber > kLetterCount)
        return "whichNumber is " + std::to_string(game::whichNumber);
    const std::string screen = engine::typeName(*current.getChildren().front());
    const auto* const rule = std::ranges::find(kScreenRules, screen, &ScreenRule::screen);
    if (rule == kScreenRules.end()) return std::nullopt;
    if (std::ranges::find(rule->activityCodes, game::whichGame) == rule->activityCodes.end()) {
        return screen + " runs with whichGame " + std::to_string(game::whichGame);
    }
    if (game::whichNumber > rule->lastNumber)
        return screen + " runs with whichNumber " + std::to_string(game::whichNumber);
    return std::nullopt;
}

std::optional<std::string> checkScheduler(engine::Director& director, std::span<const engine::Scene*> held) {
    const engine::Scene* pending = director.getPendingScene();
    for (const engine::Node* target : director.getScheduler().getLiveTargets()) {
        const engine::Node& root = rootOf(*target);
        if (&root == pending) continue;  // built, and starts with the next frame
        if (std::ranges::find(held, &root) == held.end()) {
            return "an action or timer is left on " + describe(*target) +
                   ", which is outside every scene (under " + describe(root) + ")";
        }
        if (!target->isRunning()) {
            return "an action or timer waits on " + describe(*target) +
                   ", which is in the scene but not running";
        }
    }
    return std::nullopt;
}

// How far a picture or a line end may lie from where it belongs, in window points: rounding only.
constexpr float kPlaceSlack = 0.5f;
// The train's pictures rest at this many times the design scale.
constexpr double kRestingOptionScale = 0.6;

std::string pointText(engine::Vec2 p) {
    char text[48];
    std::snprintf(text, sizeof text, "(%.1f, %.1f)", static_cast<double>(p.x), static_cast<double>(p.y));
    return text;
}

// Where the finger is, in world coordinates; nothing when it is not down.
std::optional<engine::Vec2> fingerAt(engine::Director& director, int touchId) {
    const engine::Touch* touch = director.getEventDispatcher().findTouch(touchId);
    if (touch == nullptr) return std::nullopt;
    return director.convertToGL(touch->getLocationInView());
}

std::optional<std::string> checkTrain(engine::Director& director, const game::SequenceGame& train) {
    for (int j = 0; j < game::SequenceGame::kOptions; ++j) {
        const engine::Sprite* option = train.getOptionItems()[static_cast<std::size_t>(j)];
        if (option == nullptr || !option->isVisible()) continue;  // placed on its wagon
        const std::string name = "the train's picture " + std::to_string(option->getTag());
        if (const std::optional<int> carrier = train.getCarrier(j)) {
            const std::optional<engine::Vec2> finger = fingerAt(director, *carrier);
            if (!finger)
                return name + " is carried by finger " + std::to_string(*carrier) + ", which is not down";
            if (!option->getBoundingBox().containsPoint(train.convertToNodeSpace(*finger))) {
                return name + " lies at " + pointText(option->getPosition()) + ", not under finger " +
                       std::to_string(*carrier) + " at " + pointText(*finger) + " that carries it";
            }
            continue;
        }
        if (option->getNumberOfRunningActions() > 0) continue;  // on its way home, or onto its wagon
        if (option->getPosition().distance(train.getHome(j)) > kPlaceSlack) {
            return name + " is stranded at " + pointText(option->getPosition()) + ", away from its place " +
                   pointText(train.getHome(j));
        }
        if (std::abs(option->getScale() - game::designScaleTimes(kRestingOptionScale)) > 1e-4f)
            return name + " rests at scale " + std::to_string(option->getScale()) + ", not at its size";
    }
    return std::nullopt;
}

std::optional<std::string> checkLines(engine::Director& director, const game::MatchingView& board) {
    const engine::Sprite* picture = board.getBoard();
    if (picture == nullptr) return std::nullopt;
    for (const engine::Node* child : picture->getChildren()) {
        const auto* line = dynamic_cast<const engine::Sprite*>(child);
        if (line == nullptr || line->getTextureFileName() != "line.png") continue;
        const auto* const row =
            std::ranges::find_if(board.getLeftItems(), [line](const engine::Sprite* item) {
                return item != nullptr && item->getPosition() == line->getPosition();
            });
        if (row == board.getLeftItems().end())
            return "a line starts at " + pointText(line->getPosition()) + ", on no picture";
        const int value = board.getLeftValues()[static_cast<std::size_t>(row - board.getLeftItems().begin())];
        const std::string name = "the line from " + std::to_string(value);
        const engine::Vec2 end = line->convertToWorldSpace({line->getContentSize().width / 2, 0.0f});
        const auto open = std::ranges::find(board.getOpenLines(), line, &game::MatchingView::OpenLine::line);
        if (open != board.getOpenLines().end()) {
            const std::optional<engine::Vec2> finger = fingerAt(director, open->touchId);
            if (!finger)
                return name + " is drawn by finger " + std::to_string(open->touchId) + ", which is not down";
            if (end.distance(*finger) > kPlaceSlack) {
                return name + " ends at " + pointText(end) + ", not at finger " +
                       std::to_string(open->touchId) + " at " + pointText(*finger) + " that draws it";
            }
            continue;
        }
        const auto* const partner = std::ranges::find(board.getRightValues(), value);
        const engine::Sprite* target =
            board.getRightItems()[static_cast<std::size_t>(partner - board.getRightValues().begin())];
        if (!board.isJoined(value) || target == nullptr ||
            end.distance(picture->convertToWorldSpace(target->getPosition())) > kPlaceSlack) {
            return name + " hangs at " + pointText(end) + ", neither drawn by a finger nor joined";
        }
    }
    return std::nullopt;
}

// Gestures are only checked while the screen hears touches: once a change of scene is asked for
// the screen leaving hears nothing more, and lets its fingers go.
std::optional<std::string> checkGestures(engine::Director& director, const engine::Scene& current) {
    if (director.getPendingScene() != nullptr || director.isInTransition()) return std::nullopt;
    const engine::Node* screen = current.getChildren().front();
    if (const auto* train = dynamic_cast<const game::SequenceGame*>(screen))
        return checkTrain(director, *train);
    if (const auto* board = dynamic_cast<const game::MatchingView*>(screen))
        return checkLines(director, *board);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> findBrokenInvariant(engine::Director& director) {
    const engine::Scene* running = director.getRunningScene();
    const engine::Scene* current = director.getCurrentScene();
    if (running == nullptr || current == nullptr) return "no scene runs";

    std::vector<const engine::Scene*> held = {running, current};
    const auto* fade = dynamic_cast<const engine::FadeTransition*>(running);
    if (fade != nullptr && fade->getOutgoingScene() != nullptr) held.push_back(fade->getOutgoingScene());

    if (auto broken = checkScene(*current, "the running scene")) return broken;
    if (fade != nullptr && fade->getOutgoingScene() != nullptr) {
        if (auto broken = checkScene(*fade->getOutgoingScene(), "the scene fading out")) return broken;
    }
    if (auto broken = checkSharedState(*current)) return broken;
    // (A new window size builds a waiting screen again and displaces it on purpose; the monkey
    // keeps its window.)
    if (const std::uint64_t dropped = director.getDisplacedSceneCount(); dropped > 0) {
        return "one tap changed the screen twice: " + std::to_string(dropped) +
               " screen(s) built and dropped before they ran";
    }
    if (auto broken = checkGestures(director, *current)) return broken;
    return checkScheduler(director, held);
}

}  // namespace desktop
