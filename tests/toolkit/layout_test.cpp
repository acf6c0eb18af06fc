/*
 * Checks that the layout helpers create a picture or label, place it and add it to the given
 * parent with the right tag and drawing order. The fixture gives each test an empty parent in a
 * running scene, so the parent's child list shows exactly what the helpers added.
 */
#include "toolkit/layout.h"

#include <gtest/gtest.h>

#include "tests/support/game_harness.h"

namespace game {

namespace {

class Layout : public ::testing::Test {
  protected:
    GameHarness game;
    engine::Node* parent = nullptr;

    void SetUp() override {
        game.run(engine::Scene::create());
        parent = game.scene()->addChild(engine::Node::create());
    }
};

TEST_F(Layout, PositionFormUsesTagAndZOrderWhateverTheOrderOfCalls) {
    engine::Sprite* raised = createSprite(parent, "btn_settings.png", engine::Vec2(10, 20), 0, 100);
    // The last two arguments are tag and z-order. This sprite is added second but has the lower
    // z-order, so its place at the front of the list comes from sorting and not from the order of
    // calls.
    engine::Sprite* plain = createSprite(parent, "btn_home.png", engine::Vec2(30, 40), 7, 0);
    ASSERT_NE(raised, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(raised->getPosition(), engine::Vec2(10, 20));
    EXPECT_EQ(raised->getTag(), 0);
    EXPECT_EQ(raised->getLocalZOrder(), 100);
    EXPECT_EQ(plain->getTag(), 7);
    EXPECT_EQ(parent->getChildren(), (std::vector<engine::Node*>{plain, raised})) << "drawn bottom to top";
}

TEST_F(Layout, TwoCoordinateFormAddsAtZeroWithoutTagInOrderOfAddition) {
    engine::Sprite* first = createSprite(parent, "btn_home.png", 5, 6);
    engine::Sprite* second = createSprite(parent, "btn_back.png", 7, 8);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->getPosition(), engine::Vec2(5, 6));
    EXPECT_EQ(first->getLocalZOrder(), 0);
    EXPECT_EQ(first->getTag(), engine::Node::kNoTag);
    EXPECT_EQ(first->getScale(), 1.0f) << "no scaling of its own";
    // With equal z-orders the order of addition decides.
    EXPECT_EQ(parent->getChildren(), (std::vector<engine::Node*>{first, second}));
}

TEST_F(Layout, BitmapLabelGoesAboveThePicturesBesideIt) {
    engine::Sprite* picture = createSprite(parent, "btn_home.png", 0, 0);
    engine::BitmapFontLabel* label = createLabelWithBMFont(parent, "A for Apple", "font.fnt", 100, 50, 64, 3);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getLocalZOrder(), 1);
    EXPECT_EQ(label->getTag(), 3);
    EXPECT_EQ(label->getPosition(), engine::Vec2(100, 50));
    EXPECT_EQ(label->getFontSize(), 64.0f);
    EXPECT_EQ(label->getString(), "A for Apple");
    // A picture added after the label has z-order 0 against the label's 1, so the label must stay
    // last in the list, which is drawn on top.
    createSprite(parent, "btn_back.png", 0, 0);
    EXPECT_EQ(parent->getChildren().back(), label);
    EXPECT_EQ(parent->getChildren().front(), picture);
    EXPECT_EQ(createLabelWithBMFont(parent, "x", "no_such_font.fnt", 0, 0, 10, 0), nullptr);
}

TEST_F(Layout, MissingPictureAddsNothing) {
    EXPECT_EQ(createSprite(parent, "no_such_picture.png", 1, 2), nullptr);
    EXPECT_EQ(createSprite(parent, "no_such_picture.png", engine::Vec2(1, 2), 0, 0), nullptr);
    // Neither form may leave an empty sprite behind when it returns null.
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

}  // namespace

}  // namespace game
