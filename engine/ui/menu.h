#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/node.h"

namespace engine {

class Sprite;
class Touch;

// A button made of pictures: the normal one, and optionally one shown while it is pressed. The
// item's content size is the normal picture's. Anchor (0.5, 0.5).
class MenuItemSprite : public Node {
  public:
    // Receives the activated item (its tag tells buttons apart).
    using Callback = std::function<void(MenuItemSprite* item)>;

    // Null when normal is null (its picture could not be loaded).
    static std::unique_ptr<MenuItemSprite> create(std::unique_ptr<Sprite> normal, Callback callback,
                                                  std::unique_ptr<Sprite> pressed = nullptr);

    MenuItemSprite();

    void setEnabled(bool on) { enabled = on; }
    bool isEnabled() const { return enabled; }
    void setCallback(Callback value) { callback = std::move(value); }

    // Shows the pressed picture (if any) while a touch holds the item.
    void setPressed(bool on);
    bool isPressed() const { return pressed; }
    // Calls the callback as a completed tap does.
    void activate();

    Sprite* getNormalImage() const { return normal; }
    Sprite* getPressedImage() const { return pressedImage; }

  private:
    Callback callback;
    Sprite* normal = nullptr;
    Sprite* pressedImage = nullptr;
    bool enabled = true;
    bool pressed = false;
};

// Holds menu items and turns touches into taps: an item activates when a touch that began on it
// ends on it. The menu's own position is the centre of its items' layout; it claims (and
// swallows) only touches that begin on an enabled item.
class Menu : public Node {
  public:
    static std::unique_ptr<Menu> create();

    bool init() override;

    // Adds an item with z-order 0; returns it (null for a null item).
    MenuItemSprite* addItem(std::unique_ptr<MenuItemSprite> item);
    MenuItemSprite* addItem(std::unique_ptr<MenuItemSprite> item, int itemZOrder, int tag);

    // Puts the items in one row centred on the menu's origin, in their draw order (the order of
    // addition for equal z-orders), `padding` points apart (between their scaled boxes).
    void alignItemsHorizontallyWithPadding(float padding);
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(kDefaultPadding); }

    void setEnabled(bool on);
    bool isEnabled() const { return enabled; }

    static constexpr float kDefaultPadding = 5.0f;

    // The items among the children, in draw order.
    std::vector<MenuItemSprite*> getItems() const;

  private:
    // The enabled, visible item under a touch, top-drawn first.
    MenuItemSprite* itemAt(const Touch& touch) const;
    // The item the current touch began on, if it is still an item of this menu.
    MenuItemSprite* pressedItem() const;

    MenuItemSprite* heldItem = nullptr;
    bool enabled = true;
};

}  // namespace engine
