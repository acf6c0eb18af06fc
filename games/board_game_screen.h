#pragma once

#include "app/screen.h"
#include "engine/core/sprite.h"

namespace game {

// What the matching game and the sequence game share around their own play: the background, the
// settings and more-games corner buttons, the test for an open popup, the end of a game (praise,
// then the level complete screen) and the back key, which leads to the activity menu the game was
// opened from. Each game serves letters and numbers; it tells which from whichGame.
//
// Play is made of gestures (a line drawn, a picture carried), each owned by the finger that
// started it until that finger lifts; other fingers neither move nor end it. A popup that comes
// up undoes every gesture first, so nothing is left half done under it or after it.
class BoardGameScreen : public ScreenBase {
  public:
    // Praise, then the level complete screen drops in over this screen.
    void GameDone();

  protected:
    BoardGameScreen() = default;

    // Whether this game plays numbers (else letters), by whichGame.
    virtual bool playsNumbers() const = 0;
    // Takes back every gesture in progress (a line goes, a picture goes home); their fingers own
    // nothing afterwards.
    virtual void undoGestures() = 0;

    // The background at stretch scale, then the settings and more-games buttons at design scale.
    void buildBackgroundAndCorners(const char* background);
    // Tests both corner buttons against touchLocation and acts on each one hit.
    void handleCornerButtons();
    // The settings panel or the level complete screen lies on this screen.
    bool isPopupShown() const;
    bool isSettingsOpen() const;
    // The board is solved: it counts in the child's progress, and GameDone runs once, a second
    // from now.
    void onBoardSolved();

    engine::Sprite* moreGamesButton = nullptr;
    engine::Sprite* settingsButton = nullptr;

  private:
    void scheduleGameDone();
    SceneFactory backTarget() const override;
    // A touch cancelled by the engine ends its gesture as a lift would.
    bool handlesTouchCancelled() const override { return true; }
    // The same board starts over; a solved board's level complete screen still comes, and a
    // popup that was open opens again.
    void resumeFrom(const ScreenBase& previous) override;
};

}  // namespace game
