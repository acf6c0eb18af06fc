#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>

#include "app/persistent_keys.h"
#include "app/progress_store.h"
#include "grownups/grown_up_gate.h"
#include "grownups/progress_page.h"
#include "menus/main_screen.h"
#include "tests/support/game_harness.h"

namespace game {

// 2026-12-25 10:00 UTC: the tests run in UTC, with the progress clock standing still here.
inline constexpr std::int64_t kChristmas = 1798192800;

// The game on a window of the given size with the first-run notice accepted, the progress clock
// fixed at kChristmas (moved by `now`) and the time zone UTC.
class GrownUpsTest : public ::testing::Test {
  protected:
    explicit GrownUpsTest(int width = 1024, int height = 768) : game(width, height) {
        setenv("TZ", "UTC", 1);
        tzset();
        game::setProgressClock([this] { return now; });
        writeKey(kFirstRunKey, false);
    }
    ~GrownUpsTest() override { game::setProgressClock({}); }

    game::ProgressStore& progress() { return game::sharedProgress(); }

    // The gate as the main menu opens it: a finger resting on the padlock for the hold.
    game::GrownUpGate* holdIntoTheGate() {
        MainScreen* menu = game.runScreen<MainScreen>();
        if (!menu || !menu->getGrownUpsButton()) return nullptr;
        const engine::Vec2 padlock = game.windowPixelOf(*menu->getGrownUpsButton());
        game.touchDown(padlock.x, padlock.y);
        game.advance(MainScreen::kGrownUpsHoldSeconds + 0.05);
        game.touchUp(padlock.x, padlock.y);
        game.advance(1.1);  // the fade
        return dynamic_cast<game::GrownUpGate*>(game.screen());
    }

    // Taps the keys of the digits on the running gate.
    void tapDigits(std::initializer_list<int> digits) {
        for (const int digit : digits) {
            auto* gate = dynamic_cast<game::GrownUpGate*>(game.screen());
            ASSERT_NE(gate, nullptr) << "tapping " << digit << " off the gate";
            game.tapNode(*gate->getKeys()[static_cast<std::size_t>(digit)]);
        }
    }

    game::ProgressPage* openPage() { return game.runScreen<game::ProgressPage>(); }

    GameHarness game;
    std::int64_t now = kChristmas;
};

}  // namespace game
