#pragma once

#include <vector>

#include "app/screen.h"
#include "engine/core/geometry.h"
#include "engine/core/sprite.h"

namespace game {

// What every game screen (the tracing games, the matching game, the sequence game) has around its
// own play: the background with the settings and more-games corner buttons, the test for an open
// popup, the second between the finished game and the level complete screen, the popups that a
// screen rebuilt for a new window shows again, and the back key, which leads to the activity menu
// of the activity it plays (also while the level complete screen is shown: that one's own back key
// does nothing).
class GameScreen : public ScreenBase {
  public:
    // Timer callback, a second after the game was finished: the game's last steps, then the level
    // complete screen drops in over this screen.
    void GameDone();

    // Finger paths (world points) that play the game on from where it stands: the dots of the
    // stroke due next, a picture to its partner, the missing picture to its wagon. What the monkey
    // plays; empty when there is nothing to do.
    virtual std::vector<std::vector<engine::Vec2>> solvingMoves() const = 0;

  protected:
    GameScreen() = default;

    // The background at stretch scale, then the settings and more-games buttons at design scale;
    // the pictures of the menu the back key leads to are read ahead.
    void buildBackgroundAndCorners(const char* background);
    // Tests both corner buttons against touchLocation and acts on each one hit. Once the game is
    // finished the level complete screen is a second away: a settings panel opened then would lie
    // under it, both popups taking the same touches, so the button only answers the finger.
    // Whether the touch was on either button.
    bool handleCornerButtons();
    // The settings panel or the level complete screen lies on this screen.
    bool isPopupShown() const;
    bool isSettingsOpen() const;
    // The game is finished: GameDone runs once, a second from now.
    void scheduleGameDone();
    bool isGameDoneScheduled() const;
    // On a screen rebuilt for a new window: a level complete screen that was due still comes, and
    // a popup that was open opens again.
    void resumeFrameFrom(const ScreenBase& previous);

    // What the game does just before its level complete screen comes, and just before a settings
    // panel opens over it.
    virtual void beforeLevelComplete() {}
    virtual void beforeSettingsPanel() {}

    // The middle of a node's box, in world points.
    static engine::Vec2 worldCentreOf(const engine::Node& node);

    engine::Sprite* moreGamesButton = nullptr;
    engine::Sprite* settingsButton = nullptr;

  private:
    SceneFactory backTarget() const final;
};

}  // namespace game
