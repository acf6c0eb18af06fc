// The dump names the screen the game is in; its tree must be that screen's scene too, also in the
// second of a fade, when the director runs the transition node rather than the scene.
#include "desktop/scene_capture.h"

#include <gtest/gtest.h>

#include "app/persistent_keys.h"
#include "engine/core/director.h"
#include "menus/main_level_screen.h"
#include "menus/main_screen.h"
#include "tests/support/game_harness.h"

namespace game {

namespace {

TEST(SceneCapture, DuringAFadeTheTreeIsTheSceneBeingEntered) {
    GameHarness game;
    writeKeyAsInt(kFirstRunKey, 0);
    game.runScreen<MainScreen>();
    engine::Director& director = engine::Director::getInstance();
    director.replaceSceneWithFade(MainLevelScreen::createScene(), 1.0f);
    game.stepFrames(10);
    ASSERT_TRUE(director.isInTransition());
    const desktop::SceneDump dump = desktop::captureScene(director);
    EXPECT_EQ(dump.screen, "MainLevelScreen");
    ASSERT_TRUE(dump.root.has_value());
    EXPECT_EQ(dump.root->type, "Scene");
    ASSERT_EQ(dump.root->children.size(), 1u);
    EXPECT_EQ(dump.root->children.front().type, "MainLevelScreen");
}

}  // namespace

}  // namespace game
