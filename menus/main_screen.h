#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/screen.h"
#include "engine/core/sprite.h"
#include "toolkit/popup_alert.h"

namespace game {

// The main menu: the menu music, the title bouncing in, a pulsing play button that leads to the
// category menu, the more-games button and a settings button with a drop-down column of four
// buttons under it (music, sound, share, rate). On the first run it shows the privacy notice for
// parents, which must be accepted before anything else reacts. The back key shows an exit
// message; a second back key while it shows ends the game.
class MainScreen : public Screen<MainScreen>, public PopupAlertDelegate {
  public:
    // The settings button's tag holds the drop-down state.
    static constexpr int kDropDownOpen = 0;
    static constexpr int kDropDownClosed = 10;
    static constexpr float kExitPromptSeconds = 3.0f;
    // How long a finger must rest on the grown-ups' button before the gate opens: a child's taps
    // never open it, a grown-up who reads its label does.
    static constexpr float kGrownUpsHoldSeconds = 1.5f;

    engine::Sprite* getGrownUpsButton() const { return grownUpsButton; }

    // The pictures it shows, the privacy notice's among them, so that the splash can have them
    // read ahead: the menu comes in a cut, and the notice 0.3 s after it.
    static std::vector<std::string> picturesToShow();

    // Shows the privacy notice (tag 32768) unless the parents have accepted it before.
    void CheckDisclosure();

    // The notice's answers: OK stores that it was accepted; Cancel ends the game.
    void onAlertOk(PopupAlert* popup) override;
    void onAlertCancel(PopupAlert* popup) override;

  private:
    std::string_view analyticsName() const override { return "MainScreen"; }
    bool buildLayout() override;
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch& touch) override;
    bool handlesTouchCancelled() const override { return true; }
    // The exit prompt instead of going up a level; the settings panel is not looked for.
    void onBackKey() override;

    void buildButtons();
    // The notice with its text laid out, not shown yet; null when it cannot be built.
    std::unique_ptr<PopupAlert> buildDisclosure();
    void prepareDisclosure();
    void startTitleAnimation();
    void startPlayAnimation();

    // The drop-down buttons react only while it is open and the settings button is at rest.
    bool isDropDownReady() const;
    void toggleDropDown();
    void toggleSound();
    void toggleMusic();
    void showExitPrompt();
    void buildGrownUpsButton();
    void startGrownUpsHold(int touchId);
    // The finger lifted or left the button before the hold was over.
    void stopGrownUpsHold();

    engine::Sprite* title = nullptr;
    engine::Sprite* settingsButton = nullptr;
    engine::Sprite* soundButton = nullptr;
    engine::Sprite* musicButton = nullptr;
    engine::Sprite* shareButton = nullptr;
    engine::Sprite* rateButton = nullptr;
    engine::Sprite* playButton = nullptr;
    engine::Sprite* moreGamesButton = nullptr;
    engine::Sprite* grownUpsButton = nullptr;
    // The finger resting on the grown-ups' button, or -1.
    int grownUpsFinger = -1;
    // The notice, built in the frames after the menu's first and kept until it is due.
    std::unique_ptr<PopupAlert> preparedNotice;
};

}  // namespace game
