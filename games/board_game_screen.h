#pragma once

#include "app/game_screen.h"
#include "app/game_state.h"

namespace game {

// What the matching game and the sequence game share beyond the game-screen frame: play is made
// of gestures (a line drawn, a picture carried), each owned by the finger that started it until
// that finger lifts; other fingers neither move nor end it. A popup that comes up undoes every
// gesture first, so nothing is left half done under it or after it. Each game serves letters and
// numbers; the menu tile tells which through whichGame.
class BoardGameScreen : public GameScreen {
  public:
    // whichGame as the menu tile left it when the screen was made.
    int playedActivity() const override { return activityCode; }

  protected:
    BoardGameScreen() = default;

    // Whether this game plays numbers (else letters), by whichGame.
    virtual bool playsNumbers() const = 0;
    // Takes back every gesture in progress (a line goes, a picture goes home); their fingers own
    // nothing afterwards.
    virtual void undoGestures() = 0;

    // The board is solved: it counts in the child's progress, and GameDone runs once, a second
    // from now.
    void onBoardSolved();

  private:
    // Praise comes with the level complete screen.
    void beforeLevelComplete() override;
    void beforeSettingsPanel() override { undoGestures(); }
    // A touch cancelled by the engine ends its gesture as a lift would.
    bool handlesTouchCancelled() const override { return true; }
    // The same board starts over; a solved board's level complete screen still comes, and a
    // popup that was open opens again.
    void resumeFrom(const ScreenBase& previous) override { resumeFrameFrom(previous); }

    int activityCode = whichGame;
};

}  // namespace game
