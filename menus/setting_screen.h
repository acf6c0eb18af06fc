#pragma once

#include "app/screen.h"
#include "engine/core/sprite.h"

namespace game {

// The settings panel a game screen opens from its settings button: a dimmed overlay and a board
// with the sound and music switches, more games, home, level, rate and close. The switches change
// isSound and isMusic for the rest of the run; nothing is stored.
//
// It is never a scene of its own: openOn() adds it to the screen under tag 5000. Its back key does
// nothing; the screen beneath closes it.
class SettingScreen : public Screen<SettingScreen> {
  public:
    // Adds a new panel to the screen with z-order 5000 under tag 5000; null (and a log line)
    // when it cannot be built.
    static SettingScreen* openOn(engine::Node& screen);

  private:
    bool buildLayout() override;
    bool onTouchBegan(const engine::Touch& touch) override;

    void onSound();
    void onMusic();
    void onMoreGames();
    void onHome();
    void onLevel();
    void onRate();
    void onClose();

    engine::Sprite* board = nullptr;
    engine::Sprite* soundButton = nullptr;
    engine::Sprite* musicButton = nullptr;
    engine::Sprite* moreGamesButton = nullptr;
    engine::Sprite* homeButton = nullptr;
    engine::Sprite* levelButton = nullptr;
    engine::Sprite* rateButton = nullptr;
    engine::Sprite* closeButton = nullptr;
};

}  // namespace game
