#include "toolkit/popup_alert.h"

#include <gtest/gtest.h>

#include "engine/core/director.h"
#include "engine/core/sprite.h"
#include "engine/events/event_listener.h"
#include "engine/text/label.h"
#include "engine/ui/menu.h"
#include "tests/support/game_harness.h"

namespace game {

namespace {

class Answers : public PopupAlertDelegate {
  public:
    std::vector<std::string> heard;
    engine::Node* parentWhenHeard = nullptr;

    void onAlertOk(PopupAlert* popup) override { note("ok", popup); }
    void onAlertCancel(PopupAlert* popup) override { note("cancel", popup); }

  private:
    void note(const char* answer, PopupAlert* popup) {
        heard.emplace_back(answer);
        parentWhenHeard = popup->getParent();
    }
};

class Alert : public ::testing::Test {
  protected:
    GameHarness game;
    Answers answers;
    engine::Node* screen = nullptr;

    void SetUp() override {
        game.run(engine::Scene::create());
        screen = game.scene()->addChild(engine::Node::create());
    }

    PopupAlert* show(AlertType type, std::string message = "Hello") {
        PopupAlert* popup = screen->addChild(
            PopupAlert::create(std::move(message), 32768, &answers, type, engine::TextHAlignment::Center));
        game.stepFrames(1);
        return popup;
    }

    static std::vector<engine::MenuItemSprite*> buttons(PopupAlert* popup) {
        return popup->GetMenu()->getItems();
    }

    static std::string pictureOf(engine::MenuItemSprite* item) {
        return item->getNormalImage()->getTextureFileName();
    }

    // The item's centre in the popup's space.
    static engine::Vec2 centreOf(PopupAlert* popup, engine::MenuItemSprite* item) {
        const engine::Rect box = item->getBoundingBox();
        return popup->convertToNodeSpace(
            popup->GetMenu()->convertToWorldSpace(engine::Vec2(box.getMidX(), box.getMidY())));
    }
};

TEST_F(Alert, OkOnlyShowsOneButtonCentredOnTheBoardsLowerEdge) {
    PopupAlert* popup = show(kAlertOkOnly);
    ASSERT_EQ(buttons(popup).size(), 1u);
    engine::MenuItemSprite* ok = buttons(popup)[0];
    EXPECT_EQ(pictureOf(ok), "btn_yes_exit.png");
    EXPECT_EQ(ok->getTag(), PopupAlert::kOkItemTag);

    const engine::Sprite* board = popup->GetBoard();
    EXPECT_EQ(board->getTextureFileName(), "bord.png");
    EXPECT_EQ(board->getPosition(), engine::Vec2(512, 384));
    EXPECT_EQ(board->getScale(), 1.0f);
    const engine::Vec2 centre = centreOf(popup, ok);
    EXPECT_FLOAT_EQ(centre.x, 512);
    EXPECT_FLOAT_EQ(centre.y, 384 - board->getContentSize().height * 0.5f);
}

TEST_F(Alert, CancelAndOkSitSideBySideAFifthOfTheBoardApart) {
    PopupAlert* popup = show(kAlertCancelAndOk);
    ASSERT_EQ(buttons(popup).size(), 2u);
    engine::MenuItemSprite* cancel = buttons(popup)[0];
    engine::MenuItemSprite* ok = buttons(popup)[1];
    EXPECT_EQ(pictureOf(cancel), "btn_no_exit.png");
    EXPECT_EQ(pictureOf(ok), "btn_yes_exit.png");
    const float gap = ok->getBoundingBox().getMinX() - cancel->getBoundingBox().getMaxX();
    EXPECT_NEAR(gap, popup->GetBoard()->getContentSize().width * 0.2f, 1e-3);
    EXPECT_NEAR((centreOf(popup, cancel).x + centreOf(popup, ok).x) / 2, 512, 1e-3);
}

TEST_F(Alert, OtherTypesShowTheirButtonOrNone) {
    EXPECT_EQ(pictureOf(buttons(show(kAlertCancelOnly))[0]), "btn_no_exit.png");
    EXPECT_TRUE(buttons(show(static_cast<AlertType>(7))).empty());
}

TEST_F(Alert, LayersOverlayBoardAndMessageWithTheirTags) {
    PopupAlert* popup = show(kAlertOkOnly, "");
    EXPECT_EQ(popup->getTag(), 32768);
    EXPECT_EQ(popup->getUserData(), 32768);
    const engine::Node* overlay = popup->getChildByTag(PopupAlert::kOverlayTag);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getContentSize(), engine::Size(1024, 768));
    EXPECT_EQ(overlay->getOpacity(), 200);
    EXPECT_NE(popup->GetMenu(), nullptr);

    const engine::Sprite* board = popup->GetBoard();
    ASSERT_EQ(board->getChildrenCount(), 1u);
    const auto* label = dynamic_cast<const engine::Label*>(board->getChildren()[0]);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "");
    EXPECT_EQ(label->getSystemFontSize(), 40.0f);
    EXPECT_EQ(label->getDimensions().width, board->getContentSize().width - 200);
    EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::Center);
    EXPECT_EQ(label->getTextColor(), engine::Color4B::BLACK);
    EXPECT_EQ(label->getPosition(),
              engine::Vec2(board->getContentSize().width * 0.5f, board->getContentSize().height * 6 / 10));
}

TEST_F(Alert, AnswersReachTheDelegateWhileShownThenThePopupLeaves) {
    PopupAlert* okPopup = show(kAlertCancelAndOk);
    game.tapNode(*buttons(okPopup)[1]);
    EXPECT_EQ(answers.heard, std::vector<std::string>{"ok"});
    EXPECT_EQ(answers.parentWhenHeard, screen);
    game.stepFrames(1);
    EXPECT_EQ(screen->getChildByTag(32768), nullptr);

    PopupAlert* cancelPopup = show(kAlertCancelAndOk);
    game.tapNode(*buttons(cancelPopup)[0]);
    EXPECT_EQ(answers.heard, (std::vector<std::string>{"ok", "cancel"}));
    game.stepFrames(1);
    EXPECT_EQ(screen->getChildByTag(32768), nullptr);
}

TEST_F(Alert, ClaimsTouchesWithoutSwallowingThem) {
    int screenTouches = 0;
    auto listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](engine::Touch*, engine::Event*) { return ++screenTouches, true; };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
        std::move(listener), screen);
    show(kAlertOkOnly);
    game.tap(20, 20);
    EXPECT_EQ(screenTouches, 1);
    EXPECT_TRUE(answers.heard.empty());
}

}  // namespace

}  // namespace game
