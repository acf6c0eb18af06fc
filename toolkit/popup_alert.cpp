#include "toolkit/popup_alert.h"

#include <algorithm>
#include <new>

#include "engine/core/director.h"
#include "engine/core/sprite.h"
#include "engine/events/event_listener.h"
#include "engine/text/label.h"
#include "engine/ui/menu.h"

namespace game {

namespace {

constexpr engine::Color4B kOverlayColour{0, 0, 0, 200};
constexpr float kMessageFontSize = 40;
constexpr float kMessageSideMargin = 200;
constexpr float kButtonGapFraction = 0.2f;

constexpr const char* kBoardPicture = "bord.png";
constexpr const char* kOkPicture = "btn_yes_exit.png";
constexpr const char* kCancelPicture = "btn_no_exit.png";

}  // namespace

std::unique_ptr<PopupAlert> PopupAlert::create(std::string message, int tag, PopupAlertDelegate* delegate,
                                               AlertType type, engine::TextHAlignment alignment) {
    std::unique_ptr<PopupAlert> popup(new (std::nothrow)
                                          PopupAlert(std::move(message), tag, delegate, type, alignment));
    if (!popup || !popup->init()) return nullptr;
    return popup;
}

std::vector<std::string> PopupAlert::picturesOf(AlertType type) {
    std::vector<std::string> pictures{kBoardPicture};
    if (type == kAlertCancelAndOk || type == kAlertCancelOnly) pictures.emplace_back(kCancelPicture);
    if (type == kAlertCancelAndOk || type == kAlertOkOnly) pictures.emplace_back(kOkPicture);
    return pictures;
}

PopupAlert::PopupAlert(std::string text, int alertTag, PopupAlertDelegate* listener, AlertType type,
                       engine::TextHAlignment textAlignment)
    : alertType(type),
      delegate(listener),
      message(std::move(text)),
      popupTag(alertTag),
      alignment(textAlignment) {}

bool PopupAlert::init() {
    if (!Layer::init()) return false;
    setTag(popupTag);
    const engine::Size window = engine::Director::getInstance().getWinSize();

    if (std::unique_ptr<engine::ColorLayer> overlay = engine::ColorLayer::create(kOverlayColour)) {
        overlay->setAnchorPoint(engine::Vec2::ZERO);
        addChild(std::move(overlay), 0, kOverlayTag);
    }

    // Without its picture the board is an empty sprite, so the message and buttons still appear.
    std::unique_ptr<engine::Sprite> boardPicture = engine::Sprite::create(kBoardPicture);
    if (!boardPicture) boardPicture = engine::Sprite::createEmpty();
    boardPicture->setPosition(window.width * 0.5f, window.height * 0.5f);
    engine::Sprite* board = addChild(std::move(boardPicture), 0, kBoardTag);
    const engine::Size boardSize = board->getContentSize();

    const float wrapWidth = std::max(0.0f, boardSize.width - kMessageSideMargin);
    if (std::unique_ptr<engine::Label> label =
            engine::Label::createWithSystemFont(message, "", kMessageFontSize, engine::Size(wrapWidth, 0),
                                                alignment, engine::TextVAlignment::Top)) {
        label->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        label->setTextColor(engine::Color4B::BLACK);
        // Six tenths of the way up the board.
        label->setPosition(boardSize.width * 0.5f, boardSize.height * 6 / 10);
        board->addChild(std::move(label));
    }

    std::unique_ptr<engine::Menu> menu = engine::Menu::create();
    if (!menu) return false;
    switch (alertType) {
        case kAlertCancelAndOk:
            menu->addItem(makeItem(kCancelPicture, kCancelItemTag), 0, kCancelItemTag);
            menu->addItem(makeItem(kOkPicture, kOkItemTag), 0, kOkItemTag);
            menu->alignItemsHorizontallyWithPadding(boardSize.width * kButtonGapFraction);
            break;
        case kAlertOkOnly:
            menu->addItem(makeItem(kOkPicture, kOkItemTag), 0, kOkItemTag);
            break;
        case kAlertCancelOnly:
            menu->addItem(makeItem(kCancelPicture, kCancelItemTag), 0, kCancelItemTag);
            break;
    }
    menu->setPosition(board->getPositionX(), board->getPositionY() - boardSize.height * 0.5f);
    float buttonHeight = 0.0f;
    for (const engine::Node* item : menu->getChildren())
        buttonHeight = std::max(buttonHeight, item->getBoundingBox().size.height);
    addChild(std::move(menu), 0, kMenuTag);
    fitIntoWindow(window, boardSize, buttonHeight);

    setUserData(popupTag);
    return true;
}

// The popup is laid out in window pixels. On a window too small for the board (a small phone) the
// buttons on its lower edge would fall off the screen and the popup could not be answered: there
// the whole popup shrinks about the window's centre until the board and its buttons fit, and the
// overlay grows to keep covering the window. Where the board fits, nothing changes.
void PopupAlert::fitIntoWindow(const engine::Size& window, const engine::Size& boardSize,
                               float buttonHeight) {
    if (boardSize.width <= window.width && boardSize.height <= window.height) return;
    const float scale =
        std::min(window.width / boardSize.width, window.height / (boardSize.height + buttonHeight));
    if (!(scale > 0.0f)) return;
    setScale(scale);
    const engine::Vec2 shift((1.0f - scale) * window.width * 0.5f, (1.0f - scale) * window.height * 0.5f);
    setPosition(shift);
    if (engine::Node* overlay = getChildByTag(kOverlayTag)) {
        overlay->setContentSize({window.width / scale, window.height / scale});
        overlay->setPosition(shift * (-1.0f / scale));
    }
}

std::unique_ptr<engine::MenuItemSprite> PopupAlert::makeItem(const char* picture, int itemTag) {
    std::unique_ptr<engine::MenuItemSprite> item = engine::MenuItemSprite::create(
        engine::Sprite::create(picture), [this](engine::MenuItemSprite* pressed) { alertFunc(pressed); });
    if (!item) return nullptr;
    item->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    item->setTag(itemTag);
    return item;
}

engine::Sprite* PopupAlert::GetBoard() const {
    return static_cast<engine::Sprite*>(getChildByTag(kBoardTag));
}

engine::Menu* PopupAlert::GetMenu() const {
    return static_cast<engine::Menu*>(getChildByTag(kMenuTag));
}

void PopupAlert::alertFunc(engine::MenuItemSprite* item) {
    if (delegate && item) {
        if (item->getTag() == kOkItemTag) {
            delegate->onAlertOk(this);
        } else if (item->getTag() == kCancelItemTag) {
            delegate->onAlertCancel(this);
        }
    }
    removeFromParent();
}

void PopupAlert::onEnter() {
    auto listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    listener->onTouchEnded = [](engine::Touch*, engine::Event*) {};
    touchListener =
        engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
            std::move(listener), this);
    Layer::onEnter();
}

void PopupAlert::onExit() {
    if (touchListener) {
        engine::Director::getInstance().getEventDispatcher().removeEventListener(touchListener);
        touchListener = nullptr;
    }
    Layer::onExit();
}

}  // namespace game
