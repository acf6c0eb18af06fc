#include "menus/picker_screen.h"

#include <memory>

#include "app/corner_buttons.h"
#include "app/game_state.h"
#include "app/navigation.h"
#include "engine/actions/interval_actions.h"
#include "toolkit/design_placement.h"
#include "toolkit/design_scaling.h"
#include "toolkit/feedback.h"
#include "toolkit/file_names.h"
#include "toolkit/layout.h"

namespace game {

namespace {

constexpr float kTileGrowSeconds = 0.3f;

// The tile grid, the same places on every page.
constexpr double kFirstColumnX = 219;
constexpr double kColumnSpacing = 205;
constexpr double kTopRowY = 548;
constexpr double kRowSpacing = 258;

}  // namespace

int PickerScreen::getLastPage() const {
    return (pickerSet.itemCount + kTilesPerPage - 1) / kTilesPerPage;
}

engine::Sprite* PickerScreen::getTile(int item) const {
    if (item < 1 || item > static_cast<int>(tiles.size())) return nullptr;
    return tiles[static_cast<std::size_t>(item - 1)];
}

bool PickerScreen::buildLayout() {
    glyphs = pickerSet.glyphsFor(whichGame);
    tileScale = designScaleTimes(pickerSet.tileScaleFactor);

    placeStretched(this, "bg_level.png", 512, 384);
    placeStretched(this, "bord.png", 512, 384);
    tiles.reserve(static_cast<std::size_t>(pickerSet.itemCount));
    for (int item = 1; item <= pickerSet.itemCount; ++item) {
        const int slot = (item - 1) % kTilesPerPage;
        const int column = slot % kTilesPerRow;
        const int row = slot / kTilesPerRow;
        const double x = kFirstColumnX + kColumnSpacing * column;
        const double y = kTopRowY - kRowSpacing * row;
        engine::Sprite* tile =
            createSprite(this, numberedFileName(glyphs.tilePattern, item), designPoint(x, y), 0, 0);
        if (tile) tile->setScale(isOnPage(item) ? tileScale : 0.0f);
        tiles.push_back(tile);
    }
    nextButton = placeAtDesignScale(this, "btn_next.png", 949.5, 412);
    backButton = placeAtDesignScale(this, "btn_back.png", 92, 412);
    if (backButton) backButton->setVisible(false);
    levelButton = placeAtDesignScale(this, "btn_level.png", kTopLeftCornerX, kTopLeftCornerY);
    return true;
}

bool PickerScreen::onTouchBegan(const engine::Touch&) {
    turnPageBy(nextButton, +1);
    turnPageBy(backButton, -1);
    if (isButtonHit(levelButton, touchLocation)) {
        playButtonFeedback(levelButton);
        fadeToScene(pickerSet.menu);
    }
    updateArrows();
    // Only the tiles of the page count: the others are shrunk to a point at their centre, which
    // is also the centre of the tile shown in their place.
    for (int item = 1; item <= pickerSet.itemCount; ++item) {
        if (isOnPage(item) && isButtonHit(getTile(item), touchLocation)) {
            whichNumber = item;
            TapSound();
            fadeToScene(glyphs.tracing);
        }
    }
    return true;
}

void PickerScreen::turnPageBy(engine::Sprite* arrow, int step) {
    if (!isButtonHit(arrow, touchLocation) || !arrow->isVisible() || areTilesGrowing()) return;
    page += step;
    playButtonFeedback(arrow);
    showPage();
}

void PickerScreen::showPage() {
    for (int item = 1; item <= pickerSet.itemCount; ++item) {
        engine::Sprite* tile = getTile(item);
        if (!tile) continue;
        tile->stopAllActions();
        tile->setScale(0.0f);
        if (isOnPage(item)) tile->runAction(engine::ScaleTo::create(kTileGrowSeconds, tileScale));
    }
}

void PickerScreen::updateArrows() {
    if (nextButton) nextButton->setVisible(page != getLastPage());
    if (backButton) backButton->setVisible(page != 1);
}

bool PickerScreen::isOnPage(int item) const {
    return (item - 1) / kTilesPerPage + 1 == page;
}

// The first tile of the page stands for the page. The first tile of all would only stand for
// page 1: on the other pages two fingers on an arrow in one frame would turn two pages.
bool PickerScreen::areTilesGrowing() const {
    const engine::Sprite* first = getTile((page - 1) * kTilesPerPage + 1);
    return first && first->getNumberOfRunningActions() != 0;
}

}  // namespace game
