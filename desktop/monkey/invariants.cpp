#include "desktop/monkey/invariants.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "app/game_state.h"
#include "app/popup_tags.h"
#include "app/screen.h"
#include "engine/core/director.h"
#include "engine/core/fade_transition.h"
#include "engine/core/scene.h"
#include "engine/core/type_name.h"

namespace desktop {
namespace {

constexpr int kLetterCount = 26;
constexpr int kNumberCount = 20;

// A screen shows one popup at a time; the exit prompt is a label of the main menu, shown once.
constexpr std::array kPopupTags = {kSettingsPanelTag, kLevelCompleteTag, kFirstRunNoticeTag};

// What a screen that reads the shared state needs of it.
struct ScreenRule {
    std::string_view screen;
    std::array<int, 2> activityCodes;  // whichGame must be one of them
    int lastNumber;                    // whichNumber runs from 1 to this
};

constexpr std::array kScreenRules = {
    ScreenRule{"AbcdCapital", {kCapitalTracing, kCapitalTracing}, kLetterCount},
    ScreenRule{"AbcdSmall", {kSmallTracing, kSmallTracing}, kLetterCount},
    ScreenRule{"numberTraceing", {kNumberTracing, kNumberTracing}, kNumberCount},
    ScreenRule{"MatchingView", {kMatchingLetters, kMatchingNumbers}, kLetterCount},
    ScreenRule{"SequenceGame", {kSequenceNumbers, kSequenceLetters}, kLetterCount},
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
    if (dynamic_cast<const ScreenBase*>(&screen) == nullptr) {
        return std::string(role) + " holds " + describe(screen) + ", which is no screen";
    }
    std::string popups;
    int popupCount = 0;
    int exitPrompts = 0;
    for (const engine::Node* child : screen.getChildren()) {
        exitPrompts += child->getTag() == kExitPromptTag ? 1 : 0;
        if (std::ranges::find(kPopupTags, child->getTag()) == kPopupTags.end()) continue;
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
    if (whichGame < kCapitalTracing || whichGame > kMatchingNumbers) {
        return "whichGame is " + std::to_string(whichGame) + ", no activity code";
    }
    if (whichNumber < 1 || whichNumber > kLetterCount) return "whichNumber is " + std::to_string(whichNumber);
    const std::string screen = engine::typeName(*current.getChildren().front());
    const auto rule = std::ranges::find(kScreenRules, screen, &ScreenRule::screen);
    if (rule == kScreenRules.end()) return std::nullopt;
    if (std::ranges::find(rule->activityCodes, whichGame) == rule->activityCodes.end()) {
        return screen + " runs with whichGame " + std::to_string(whichGame);
    }
    if (whichNumber > rule->lastNumber)
        return screen + " runs with whichNumber " + std::to_string(whichNumber);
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
    return checkScheduler(director, held);
}

}  // namespace desktop
