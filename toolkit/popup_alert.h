#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/text/text_layout.h"

namespace engine {
class EventListener;
class Menu;
class MenuItemSprite;
class Sprite;
}  // namespace engine

namespace game {

class PopupAlert;

// Hears the answer to a PopupAlert. Both answers do nothing unless overridden.
class PopupAlertDelegate {
  public:
    virtual ~PopupAlertDelegate() = default;
    // The OK button was pressed (the popup is still in the scene).
    virtual void onAlertOk(PopupAlert*) {}
    // The Cancel button was pressed (the popup is still in the scene).
    virtual void onAlertCancel(PopupAlert*) {}
};

// Which buttons an alert shows; any other value shows none.
enum AlertType : int {
    kAlertCancelAndOk = 0,
    kAlertOkOnly = 1,
    kAlertCancelOnly = 2,
};

// The game's message box: darkens the whole window, shows a board with a message and offers OK,
// Cancel or both. The answer goes to the delegate, then the popup removes itself. It sits in
// window pixels (no design scaling). It claims every touch without swallowing it, so the screen
// below goes on hearing touches and must ignore its buttons while the popup is there.
class PopupAlert : public engine::Layer, public PopupAlertDelegate {
  public:
    static constexpr int kOverlayTag = 1000;
    static constexpr int kBoardTag = 1001;
    static constexpr int kMenuTag = 1002;
    static constexpr int kOkItemTag = 0;
    static constexpr int kCancelItemTag = 1;

    // The delegate is not owned; it must outlive the popup while its buttons can be pressed.
    // The tag is the popup's node tag and its user data.
    static std::unique_ptr<PopupAlert> create(std::string message, int tag, PopupAlertDelegate* delegate,
                                              AlertType type, engine::TextHAlignment alignment);

    PopupAlert(std::string text, int alertTag, PopupAlertDelegate* listener, AlertType type,
               engine::TextHAlignment textAlignment);
    bool init() override;

    // The board (child 1001), to put more content on or beside it.
    engine::Sprite* GetBoard() const;
    // The button menu (child 1002).
    engine::Menu* GetMenu() const;
    // The callback of both buttons: tells the delegate by the item's tag, then removes the popup.
    void alertFunc(engine::MenuItemSprite* item);

    // The pictures a popup of that type shows, so that a screen can have them read ahead.
    static std::vector<std::string> picturesOf(AlertType type);

    AlertType getAlertType() const { return alertType; }
    const std::string& getMessage() const { return message; }

    void onEnter() override;
    void onExit() override;

  private:
    std::unique_ptr<engine::MenuItemSprite> makeItem(const char* picture, int tag);
    void fitIntoWindow(const engine::Size& window, const engine::Size& boardSize, float buttonHeight);

    AlertType alertType;
    PopupAlertDelegate* delegate;
    std::string message;
    engine::EventListener* touchListener = nullptr;
    int popupTag;
    engine::TextHAlignment alignment;
};

}  // namespace game
