#pragma once

#include <string_view>
#include <vector>

#include "app/screen.h"
#include "engine/core/sprite.h"

namespace game {

// What a picker shows and opens, chosen by whichGame when the picker is built.
struct PickerGlyphs {
    const char* tilePattern;  // printf-style tile picture name; "%d" is the 1-based item
    SceneFactory tracing;     // the tracing screen a tile opens
};

// Everything that tells the two pickers apart.
struct PickerSet {
    std::string_view analyticsName;
    int itemCount;
    double tileScaleFactor;  // times the design scale
    PickerGlyphs (*glyphsFor)(int activityCode);
    SceneFactory menu;  // the level button (with a fade) and the back key (at once) lead there
};

// A picker: every letter or number as a tile, in pages of eight (two rows of four) with next and
// back arrows. Tapping a tile stores its item in whichNumber and opens its tracing screen.
// One implementation for the letter and the number picker; a PickerSet says what differs.
//
// A page turn shrinks every tile to nothing at once and grows the new page's tiles in 0.3 s; the
// arrows do not react while the page's first tile is still growing.
class PickerScreen : public ScreenBase {
  public:
    static constexpr int kTilesPerPage = 8;
    static constexpr int kTilesPerRow = 4;

    int getPage() const { return page; }
    int getLastPage() const;
    // The tile of a 1-based item; null when its picture is missing or there is no such item.
    engine::Sprite* getTile(int item) const;
    engine::Sprite* getNextButton() const { return nextButton; }
    engine::Sprite* getBackButton() const { return backButton; }
    engine::Sprite* getLevelButton() const { return levelButton; }

  protected:
    explicit PickerScreen(const PickerSet& set) : pickerSet(set) {}

  private:
    std::string_view analyticsName() const override { return pickerSet.analyticsName; }
    SceneFactory backTarget() const override { return pickerSet.menu; }
    bool buildLayout() override;
    bool onTouchBegan(const engine::Touch& touch) override;

    // Turns by step pages when the arrow is hit, shown and no tile is growing.
    void turnPageBy(engine::Sprite* arrow, int step);
    void showPage();
    void updateArrows();
    bool isOnPage(int item) const;
    bool areTilesGrowing() const;

    const PickerSet& pickerSet;
    PickerGlyphs glyphs{};
    float tileScale = 1.0f;
    // Entry n - 1 is the tile of item n.
    std::vector<engine::Sprite*> tiles;
    engine::Sprite* nextButton = nullptr;
    engine::Sprite* backButton = nullptr;
    engine::Sprite* levelButton = nullptr;
    int page = 1;
};

}  // namespace game
