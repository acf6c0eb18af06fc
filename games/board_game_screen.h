#pragma once

#include "app/screen.h"
#include "engine/core/sprite.h"

// What the matching game and the sequence game share around their own play: the background, the
// settings and more-games corner buttons, the test for an open popup, the end of a game (praise,
// then the level complete screen) and the back key, which leads to the activity menu the game was
// opened from. Each game serves letters and numbers; it tells which from whichGame.
class BoardGameScreen : public ScreenBase {
  public:
    // Praise, then the level complete screen drops in over this screen.
    void GameDone();

  protected:
    BoardGameScreen() = default;

    // Whether this game plays numbers (else letters), by whichGame.
    virtual bool playsNumbers() const = 0;

    // The background at stretch scale, then the settings and more-games buttons at design scale.
    void buildBackgroundAndCorners(const char* background);
    // Tests both corner buttons against touchLocation and acts on each one hit.
    void handleCornerButtons();
    // The settings panel or the level complete screen lies on this screen.
    bool isPopupShown() const;
    bool isSettingsOpen() const;
    // Runs GameDone once, a second from now.
    void scheduleGameDone();

    engine::Sprite* moreGamesButton = nullptr;
    engine::Sprite* settingsButton = nullptr;

  private:
    SceneFactory backTarget() const override;
    // The same board starts over; a solved board's level complete screen still comes, and a
    // popup that was open opens again.
    void resumeFrom(const ScreenBase& previous) override;
};
