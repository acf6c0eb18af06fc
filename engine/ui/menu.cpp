#include "engine/ui/menu.h"

#include <algorithm>

#include "engine/core/director.h"
#include "engine/core/sprite.h"
#include "engine/events/event_listener.h"

namespace engine {

// ---- MenuItemSprite ----

std::unique_ptr<MenuItemSprite> MenuItemSprite::create(std::unique_ptr<Sprite> normal, Callback callback,
                                                       std::unique_ptr<Sprite> pressed) {
    if (!normal) return nullptr;
    auto item = createNode<MenuItemSprite>();
    if (!item) return nullptr;
    item->setContentSize(normal->getContentSize());
    for (Sprite* picture : {normal.get(), pressed.get()}) {
        if (!picture) continue;
        picture->setAnchorPoint(Vec2::ZERO);
        picture->setPosition(Vec2::ZERO);
    }
    item->normal = item->addChild(std::move(normal));
    if (pressed) {
        item->pressedImage = item->addChild(std::move(pressed));
        item->pressedImage->setVisible(false);
    }
    item->callback = std::move(callback);
    return item;
}

MenuItemSprite::MenuItemSprite() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

void MenuItemSprite::setPressed(bool on) {
    pressed = on;
    if (!pressedImage) return;
    pressedImage->setVisible(on);
    normal->setVisible(!on);
}

void MenuItemSprite::activate() {
    if (!enabled || !callback) return;
    const Callback call = callback;  // the callback may remove the item
    call(this);
}

// ---- Menu ----

std::unique_ptr<Menu> Menu::create() {
    return createNode<Menu>();
}

bool Menu::init() {
    if (!Node::init()) return false;
    auto listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event*) {
        heldItem = enabled ? itemAt(*touch) : nullptr;
        if (!heldItem) return false;
        heldItem->setPressed(true);
        return true;
    };
    listener->onTouchMoved = [this](Touch* touch, Event*) {
        if (MenuItemSprite* pressed = pressedItem()) pressed->setPressed(itemAt(*touch) == pressed);
    };
    listener->onTouchEnded = [this](Touch* touch, Event*) {
        MenuItemSprite* pressed = pressedItem();
        heldItem = nullptr;
        if (!pressed) return;
        pressed->setPressed(false);
        if (itemAt(*touch) == pressed) pressed->activate();
    };
    listener->onTouchCancelled = [this](Touch*, Event*) {
        if (MenuItemSprite* pressed = pressedItem()) pressed->setPressed(false);
        heldItem = nullptr;
    };
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(std::move(listener),
                                                                                        this);
    return true;
}

MenuItemSprite* Menu::addItem(std::unique_ptr<MenuItemSprite> item) {
    return addChild(std::move(item), 0);
}

MenuItemSprite* Menu::addItem(std::unique_ptr<MenuItemSprite> item, int itemZOrder, int itemTag) {
    return addChild(std::move(item), itemZOrder, itemTag);
}

std::vector<MenuItemSprite*> Menu::getItems() const {
    std::vector<MenuItemSprite*> items;
    for (Node* child : getChildren()) {
        if (auto* item = dynamic_cast<MenuItemSprite*>(child)) items.push_back(item);
    }
    return items;
}

// NOLINTNEXTLINE(readability-make-member-function-const): it moves the menu's items
void Menu::alignItemsHorizontallyWithPadding(float padding) {
    const std::vector<MenuItemSprite*> items = getItems();
    if (items.empty()) return;
    float total = padding * static_cast<float>(items.size() - 1);
    for (const MenuItemSprite* item : items) total += item->getContentSize().width * item->getScaleX();
    float left = -total / 2.0f;
    for (MenuItemSprite* item : items) {
        const float width = item->getContentSize().width * item->getScaleX();
        item->setPosition(left + width * item->getAnchorPoint().x, 0.0f);
        left += width + padding;
    }
}

void Menu::setEnabled(bool on) {
    enabled = on;
    if (!on) {
        if (MenuItemSprite* pressed = pressedItem()) pressed->setPressed(false);
        heldItem = nullptr;
    }
}

MenuItemSprite* Menu::itemAt(const Touch& touch) const {
    const Vec2 point = convertToNodeSpace(touch.getLocation());
    const std::vector<MenuItemSprite*> items = getItems();
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        if ((*item)->isVisible() && (*item)->isEnabled() && (*item)->getBoundingBox().containsPoint(point))
            return *item;
    }
    return nullptr;
}

MenuItemSprite* Menu::pressedItem() const {
    if (!heldItem) return nullptr;
    const std::vector<MenuItemSprite*> items = getItems();
    return std::find(items.begin(), items.end(), heldItem) != items.end() ? heldItem : nullptr;
}

}  // namespace engine
