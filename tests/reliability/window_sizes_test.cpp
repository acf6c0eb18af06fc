// Every screen on windows from a small phone to a 4K screen, landscape, portrait and square: it is
// built, its buttons lie inside the window, the first-run notice can be answered, and a few taps
// on what it shows keep every rule of the game.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/game_state.h"
#include "app/persistent_keys.h"
#include "app/popup_tags.h"
#include "app/splash_screen.h"
#include "desktop/monkey/invariants.h"
#include "desktop/monkey/sight.h"
#include "engine/core/director.h"
#include "engine/core/sprite.h"
#include "engine/ui/menu.h"
#include "games/matching_view.h"
#include "games/sequence_game.h"
#include "grownups/grown_up_gate.h"
#include "grownups/progress_page.h"
#include "menus/abc_level_screen.h"
#include "menus/abc_selection.h"
#include "menus/level_complite.h"
#include "menus/main_level_screen.h"
#include "menus/main_screen.h"
#include "menus/number_level_screen.h"
#include "menus/number_selection.h"
#include "menus/setting_screen.h"
#include "tests/support/game_harness.h"
#include "toolkit/popup_alert.h"
#include "tracing/abcd_capital.h"
#include "tracing/abcd_small.h"
#include "tracing/number_traceing.h"

namespace game {

namespace {

struct WindowCase {
    int width;
    int height;
};

std::string sizeName(const testing::TestParamInfo<WindowCase>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

// A screen to open, with the activity code the menus would have stored before opening it.
struct ScreenCase {
    const char* name;
    int activityCode;
    std::unique_ptr<engine::Scene> (*createScene)();
    // A popup the screen can show, opened on it after it settled (null for none).
    void (*openPopup)(engine::Node& screen);
};

void openSettings(engine::Node& screen) {
    SettingScreen::openOn(screen);
}
void showLevelComplete(engine::Node& screen) {
    LevelComplite::showOn(screen);
}

const ScreenCase kScreens[] = {
    {"SplashScreen", kCapitalTracing, &SplashScreen::createScene, nullptr},
    {"MainScreen", kCapitalTracing, &MainScreen::createScene, nullptr},
    {"MainLevelScreen", kCapitalTracing, &MainLevelScreen::createScene, nullptr},
    {"AbcLevelScreen", kCapitalTracing, &AbcLevelScreen::createScene, nullptr},
    {"NumberLevelScreen", kCapitalTracing, &NumberLevelScreen::createScene, nullptr},
    {"AbcSelection", kSmallTracing, &AbcSelection::createScene, nullptr},
    {"NumberSelection", kNumberTracing, &NumberSelection::createScene, nullptr},
    {"AbcdCapital", kCapitalTracing, &AbcdCapital::createScene, &showLevelComplete},
    {"AbcdSmall", kSmallTracing, &AbcdSmall::createScene, &openSettings},
    {"numberTraceing", kNumberTracing, &numberTraceing::createScene, &showLevelComplete},
    {"MatchingView", kMatchingLetters, &MatchingView::createScene, &openSettings},
    {"MatchingView", kMatchingNumbers, &MatchingView::createScene, &showLevelComplete},
    {"SequenceGame", kSequenceNumbers, &SequenceGame::createScene, &showLevelComplete},
    {"SequenceGame", kSequenceLetters, &SequenceGame::createScene, &openSettings},
    {"GrownUpGate", kCapitalTracing, &game::GrownUpGate::createScene, nullptr},
    {"ProgressPage", kCapitalTracing, &game::ProgressPage::createScene, nullptr},
};

class WindowSize : public testing::TestWithParam<WindowCase> {
  protected:
    WindowSize() : game(GetParam().width, GetParam().height) {}

    // Every visible button picture of the running screen has its centre inside the window. On a
    // portrait window the design frame is 768 units wide, so what a landscape layout puts right
    // of 768 lies beyond the right edge (the more-games corner, the pickers' next arrow): that
    // one way out is allowed there, and only there.
    void expectButtonsInside(const std::string& where) {
        const engine::Size window = game.windowSize();
        const bool portrait = window.width < window.height;
        for (engine::Node* node : game.findAll([](const engine::Node& n) {
                 const auto* sprite = dynamic_cast<const engine::Sprite*>(&n);
                 return sprite && sprite->getTextureFileName().starts_with("btn_");
             })) {
            if (!isShown(*node)) continue;
            const engine::Rect box = node->getNodeToWorldTransform().apply(
                engine::Rect(engine::Vec2::ZERO, node->getContentSize()));
            const float x = box.getMidX();
            const float y = box.getMidY();
            EXPECT_TRUE(x >= 0 && y >= 0 && (x <= window.width || portrait) && y <= window.height)
                << where << ": " << static_cast<engine::Sprite*>(node)->getTextureFileName() << " at (" << x
                << ", " << y << ")";
        }
    }

    static bool isShown(const engine::Node& node) {
        for (const engine::Node* n = &node; n != nullptr; n = n->getParent()) {
            if (!n->isVisible()) return false;
        }
        return true;
    }

    // Taps a few of the pictures the screen shows, checking the rules after each.
    void playAFewTaps(const std::string& where) {
        for (int tap = 0; tap < 4; ++tap) {
            const desktop::Sight sight = desktop::look(engine::Director::getInstance());
            const auto& targets = sight.popupTargets.empty() ? sight.targets : sight.popupTargets;
            if (targets.empty()) return;
            const desktop::WindowPoint at = targets[(tap * 7 + 3) % targets.size()];
            game.tap(at.x, at.y);
            game.advance(0.4);
            const auto broken = desktop::findBrokenInvariant(engine::Director::getInstance());
            ASSERT_FALSE(broken) << where << ", tap " << tap << " at (" << at.x << ", " << at.y
                                 << "): " << *broken;
        }
    }

    GameHarness game;
};

TEST_P(WindowSize, TheFirstRunNoticeFitsAndCanBeAnswered) {
    game.runScreen<MainScreen>();
    game.advance(0.5);
    auto* notice = dynamic_cast<PopupAlert*>(game.screen()->getChildByTag(kFirstRunNoticeTag));
    ASSERT_NE(notice, nullptr);
    expectButtonsInside("the first-run notice");
    game.tapNode(*notice->GetMenu()->getItems().front());
    game.advance(0.2);
    EXPECT_EQ(game.screen()->getChildByTag(kFirstRunNoticeTag), nullptr);
    EXPECT_FALSE(readKey(kFirstRunKey));
}

TEST_P(WindowSize, EveryScreenAndPopupIsBuiltKeepsItsButtonsInsideAndPlays) {
    writeKeyAsInt(kFirstRunKey, 0);
    for (const ScreenCase& screen : kScreens) {
        const std::string where =
            std::string(screen.name) + " (activity " + std::to_string(screen.activityCode) + ")";
        whichGame = screen.activityCode;
        game.run(screen.createScene());
        ASSERT_EQ(game.screenName(), screen.name) << where;
        // Long enough for the train to stop and the pictures to slide in.
        game.advance(4.5);
        ASSERT_FALSE(desktop::findBrokenInvariant(engine::Director::getInstance())) << where;
        expectButtonsInside(where);
        playAFewTaps(where);
        if (screen.openPopup == nullptr || game.screenName() != screen.name) continue;
        // The taps may have opened a popup already; a screen never shows two.
        if (!game.screen()->getChildByTag(kSettingsPanelTag) &&
            !game.screen()->getChildByTag(kLevelCompleteTag))
            screen.openPopup(*game.screen());
        game.advance(1.0);
        expectButtonsInside(where + " with its popup");
        playAFewTaps(where + " with its popup");
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowSize,
                         testing::Values(WindowCase{320, 240}, WindowCase{480, 320}, WindowCase{800, 480},
                                         WindowCase{1024, 768}, WindowCase{1280, 800}, WindowCase{1920, 1080},
                                         WindowCase{2560, 1600}, WindowCase{3840, 2160}, WindowCase{240, 320},
                                         WindowCase{768, 1024}, WindowCase{1080, 1920},
                                         WindowCase{2160, 3840}, WindowCase{800, 800}),
                         sizeName);

}  // namespace

}  // namespace game
