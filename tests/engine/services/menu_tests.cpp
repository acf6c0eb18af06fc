#include <gtest/gtest.h>

#include <vector>

#include "engine/core/sprite.h"
#include "engine/core/texture.h"
#include "engine/ui/menu.h"
#include "tests/engine/services/engine_test.h"

namespace {

using engine::Vec2;

class MenuTest : public EngineTest {
  protected:
    // An item showing a plain picture of the given size, recording its tag when activated.
    std::unique_ptr<engine::MenuItemSprite> item(int width, int height, int tag) {
        const std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height * 4), 200);
        auto picture = engine::Sprite::createWithTexture(
            engine::Texture::createFromPixels(pixels.data(), width, height));
        auto made = engine::MenuItemSprite::create(
            std::move(picture), [this](engine::MenuItemSprite* hit) { activated.push_back(hit->getTag()); });
        made->setTag(tag);
        return made;
    }

    // A menu at the window centre holding items 1 (40 wide), 2 (60 wide, scaled twice) and 3 (80
    // wide), laid out 10 apart.
    engine::Menu* threeItemRow() {
        auto menu = engine::Menu::create();
        menu->addItem(item(40, 20, 1));
        menu->addItem(item(60, 20, 2))->setScale(2.0f);
        menu->addItem(item(80, 20, 3));
        menu->alignItemsHorizontallyWithPadding(10);
        menu->setPosition(160, 120);
        engine::Menu* placed = scene().addChild(std::move(menu));
        stepFrames(1);
        return placed;
    }

    std::vector<int> activated;
};

TEST_F(MenuTest, RowIsCentredOnTheMenuWithPaddingBetweenScaledItems) {
    engine::Menu* menu = threeItemRow();
    const std::vector<engine::MenuItemSprite*> items = menu->getItems();
    ASSERT_EQ(items.size(), 3u);
    // 40 + 120 + 80 + 2 x 10 = 260 wide, from -130 to 130.
    EXPECT_EQ(items[0]->getPosition(), Vec2(-110, 0));
    EXPECT_EQ(items[1]->getPosition(), Vec2(-20, 0));
    EXPECT_EQ(items[2]->getPosition(), Vec2(90, 0));
    EXPECT_FLOAT_EQ(items[1]->getBoundingBox().getMinX() - items[0]->getBoundingBox().getMaxX(), 10.0f);
}

TEST_F(MenuTest, SingleItemSitsOnTheMenuOrigin) {
    auto menu = engine::Menu::create();
    engine::MenuItemSprite* only = menu->addItem(item(50, 20, 0));
    menu->alignItemsHorizontallyWithPadding(99);
    EXPECT_EQ(only->getPosition(), Vec2(0, 0));
}

TEST_F(MenuTest, ItemActivatesWhenATouchThatBeganOnItEndsOnIt) {
    threeItemRow();
    const Vec2 first(160 - 110, 120);
    const Vec2 second(160 - 20, 120);
    tap(first);
    tap(second);
    EXPECT_EQ(activated, (std::vector<int>{1, 2}));

    activated.clear();
    touch(engine::TouchPhase::Began, first);
    touch(engine::TouchPhase::Ended, second);  // ended on another item
    touch(engine::TouchPhase::Began, second);
    touch(engine::TouchPhase::Moved, Vec2(5, 5));
    touch(engine::TouchPhase::Ended, Vec2(5, 5));  // slid off
    tap(Vec2(160, 200));                           // on no item
    EXPECT_TRUE(activated.empty());

    touch(engine::TouchPhase::Began, second);
    touch(engine::TouchPhase::Moved, Vec2(5, 5));
    touch(engine::TouchPhase::Moved, second);
    touch(engine::TouchPhase::Ended, second);  // slid back before lifting
    EXPECT_EQ(activated, (std::vector<int>{2}));
}

TEST_F(MenuTest, DisabledItemsAndMenusIgnoreTouches) {
    engine::Menu* menu = threeItemRow();
    menu->getItems()[0]->setEnabled(false);
    tap(Vec2(160 - 110, 120));
    menu->setEnabled(false);
    tap(Vec2(160 + 90, 120));
    EXPECT_TRUE(activated.empty());
}

TEST_F(MenuTest, CallbackMayRemoveTheMenu) {
    engine::Menu* menu = threeItemRow();
    menu->getItems()[0]->setCallback([menu](engine::MenuItemSprite*) { menu->removeFromParent(); });
    tap(Vec2(160 - 110, 120));
    stepFrames(1);
    EXPECT_EQ(scene().getChildrenCount(), 0u);
}

TEST_F(MenuTest, ItemNeedsAPicture) {
    EXPECT_FALSE(engine::MenuItemSprite::create(nullptr, {}));
}

}  // namespace
