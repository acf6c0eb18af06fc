#pragma once

#include <array>
#include <vector>

#include "app/progress.h"
#include "app/screen.h"
#include "engine/core/scene.h"
#include "engine/core/sprite.h"
#include "engine/text/label.h"
#include "grownups/progress_summary.h"
#include "toolkit/popup_alert.h"

namespace game {

// The grown-ups' page: what the child has done, as the store holds it. The 26 capitals, the 26
// small letters and the numbers 1 to 20 as a grid of tiles, each coloured by how often it was
// traced and showing the count; the totals of each set; the boards solved in each game; and a
// chart of the glyphs completed on each of the last 14 days. A tile opens the tracing of its
// glyph. A button clears the progress once the grown-up has said yes to "Are you sure?". The back
// button and the back key lead to the main menu.
class ProgressPage : public Screen<ProgressPage>, public PopupAlertDelegate {
  public:
    struct Tile {
        tracing::GlyphSet set;
        int glyph;
        engine::ColorLayer* box;
        engine::Label* count;
    };
    struct Bar {
        DayBar day;
        engine::ColorLayer* box;  // null on a day without a completion
    };

    const std::vector<Tile>& getTiles() const { return tiles; }
    const std::vector<engine::Label*>& getTotals() const { return totals; }
    const std::vector<engine::Label*>& getBoardLines() const { return boardLines; }
    const std::array<Bar, kChartDays>& getBars() const { return bars; }
    engine::ColorLayer* getClearButton() const { return clearButton; }
    engine::Sprite* getBackButton() const { return backButton; }

    // The answers to "Are you sure?": OK clears the progress, Cancel keeps it.
    void onAlertOk(PopupAlert* popup) override;
    void onAlertCancel(PopupAlert* popup) override;

  private:
    bool buildLayout() override;
    bool onTouchBegan(const engine::Touch& touch) override;
    SceneFactory backTarget() const override;
    // With "Are you sure?" up, the back key answers it as Cancel; otherwise it leaves.
    void onBackKey() override;

    void buildGrid(const Progress& progress);
    void buildTotals(const Progress& progress);
    void buildChart(const Progress& progress, Day today);
    void openTracing(const Tile& tile);
    void askBeforeClearing();

    std::vector<Tile> tiles;
    std::vector<engine::Label*> totals;
    std::vector<engine::Label*> boardLines;
    std::array<Bar, kChartDays> bars{};
    engine::ColorLayer* clearButton = nullptr;
    engine::Sprite* backButton = nullptr;
};

}  // namespace game
