/*
 * Draws the grown-ups' page from one reading of the progress store and answers its touches.
 * buildLayout hands the same Progress to the grid, the totals and the chart, whose texts, colours
 * and day counts come from the progress summary functions. Nothing on the page is updated
 * afterwards: clearing the progress makes a new page instead. While the question before clearing
 * is a child of the page, touches are swallowed and the back key removes the question. A tap on a
 * tile leaves through whichNumber and the tracing scene of the tile's set.
 */
#include "grownups/progress_page.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "app/game_state.h"
#include "app/navigation.h"
#include "app/popup_tags.h"
#include "app/progress_store.h"
#include "app/screen_table.h"
#include "engine/trace/log.h"
#include "grownups/grown_up_look.h"
#include "toolkit/feedback.h"
#include "toolkit/layout.h"

namespace game {

namespace {

using grownUpLook::kInk;
using grownUpLook::kSoftInk;
using tracing::GlyphSet;

// The grid: 13 tiles a row, two rows for each set, the numbers 10 a row.
constexpr double kTileSize = 44;
// Centre to centre, so tiles of 44 leave a gap of 4. The 13th tile lies at 56 + 12 * 48 = 632 and
// ends at 654, left of the column at 690.
constexpr double kTilePitch = 48;
constexpr double kGridLeft = 56;
// Both arrays are indexed by a set's position in kGlyphSets, so their order must follow it. Second
// rows lie one pitch lower: the first set fills 640 and 592, and the next starts at 536.
constexpr std::array<double, kGlyphSets.size()> kSetTopRow{640, 536, 432};
constexpr std::array<int, kGlyphSets.size()> kTilesPerRow{13, 13, 10};

// The right-hand column of totals and boards, left-aligned.
constexpr double kColumnLeft = 690;

// The chart: a bar for each day along a base line, the tallest bar as high as kChartHeight.
constexpr double kChartLeft = 66;
// The last of the 14 bars is centred at 66 + 13 * 44 = 638.
constexpr double kChartPitch = 44;
constexpr double kBarWidth = 28;
constexpr double kChartBase = 100;
constexpr double kChartHeight = 170;
constexpr engine::Color4B kBarColour{72, 132, 222, 255};
constexpr engine::Color4B kTodayColour{242, 150, 40, 255};

constexpr const char* kClearQuestion = "Are you sure? Everything your child has done will be forgotten.";

SceneFactory tracingOf(GlyphSet set) {
    return tracingActivityOf(set).screen;
}

// The day counts from 1 January 1970, as sys_days does, so day 31 is 1 February and gives "1". The
// cast is needed because std::to_string does not take a chrono day.
std::string dayOfMonth(Day day) {
    const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{day}}};
    return std::to_string(static_cast<unsigned>(date.day()));
}

}  // namespace

bool ProgressPage::buildLayout() {
    const ProgressStore& store = sharedProgress();
    const Progress& progress = store.state();
    placeGrownUpBackground(this, 512, 366, 1000, 700);
    backButton = placeBackButton(this);
    addText(this, "What your child has done", 512, 690, 30, kInk);
    buildGrid(progress);
    buildTotals(progress);
    // Today is fixed here, by the store's clock; a page left open past midnight keeps its old
    // chart.
    buildChart(progress, localDayOf(store.now()));
    clearButton = addBox(this, 840, 100, 270, 64, grownUpLook::kWarning);
    addTextOnBox(clearButton, "Clear progress", 26, grownUpLook::kWhite);
    return true;
}

void ProgressPage::buildGrid(const Progress& progress) {
    tiles.reserve(kGlyphTotal);
    for (std::size_t s = 0; s < kGlyphSets.size(); ++s) {
        const GlyphSet set = kGlyphSets[s];
        for (int glyph = 1; glyph <= tracing::glyphCount(set); ++glyph) {
            // Glyphs count from 1, places from 0. Capital 15 has place 14, so column 1 and row 1:
            // x = 56 + 48 = 104, y = 640 - 48 = 592.
            const int place = glyph - 1;
            const int column = place % kTilesPerRow[s];
            const int row = place / kTilesPerRow[s];
            const double x = kGridLeft + column * kTilePitch;
            const double y = kSetTopRow[s] - row * kTilePitch;
            const std::int64_t completions = progress.glyph(set, glyph).completions;
            engine::ColorLayer* box = addBox(this, x, y, kTileSize, kTileSize, tileColour(completions));
            // Without a box there is nothing to tap or write on, so the glyph gets no entry. An
            // index into tiles therefore need not match the glyph's place.
            if (!box) continue;
            const engine::Color4B ink = tileInk(completions);
            engine::Label* glyphLabel = addTextOnBox(box, tracing::glyphText(set, glyph), 20, ink);
            engine::Label* count = addTextOnBox(box, tileCount(completions), 17, ink);
            // The glyph moves up and the count down from the same starting place, so that the two
            // texts do not cover each other.
            const float scale = frameScale();
            if (glyphLabel) glyphLabel->setPositionY(glyphLabel->getPositionY() + 7 * scale);
            if (count) count->setPositionY(count->getPositionY() - 12 * scale);
            // The count may be null here even though the box is not.
            tiles.push_back({set, glyph, box, count});
        }
    }
}

void ProgressPage::buildTotals(const Progress& progress) {
    double y = 640;
    for (const GlyphSet set : kGlyphSets) {
        // Whatever addText returns is stored, so entry i belongs to kGlyphSets[i]; boardLines
        // follows kBoardKinds in the same way.
        totals.push_back(
            addText(this, totalLine(progress, set), kColumnLeft, y, 22, kInk, engine::TextHAlignment::Left));
        y -= 34;
    }
    addText(this, "Boards solved", kColumnLeft, 520, 22, kInk, engine::TextHAlignment::Left);
    y = 488;
    for (const BoardKind kind : kBoardKinds) {
        boardLines.push_back(addText(this, boardLine(progress, kind), kColumnLeft + 12, y, 20, kSoftInk,
                                     engine::TextHAlignment::Left));
        y -= 28;
    }
    addText(this, "Tap a tile to trace it", kColumnLeft, 300, 18, kSoftInk, engine::TextHAlignment::Left);
}

void ProgressPage::buildChart(const Progress& progress, Day today) {
    addText(this, "Letters and numbers traced each day, the last 14 days", kGridLeft - 22, 318, 18, kInk,
            engine::TextHAlignment::Left);
    // 13 * 44 + 28 + 16 = 616, which lets the line run 8 beyond the outer bars on either side.
    const double width = (kChartDays - 1) * kChartPitch + kBarWidth + 16;
    // Two high and centred at 99, the line has its upper edge at 100, where the bars stand.
    addBox(this, kChartLeft + (kChartDays - 1) * kChartPitch / 2, kChartBase - 1, width, 2, kSoftInk);
    const std::array<DayBar, kChartDays> days = lastFourteenDays(progress, today);
    // The bars are scaled to the busiest day shown, so heights on pages built at different times
    // cannot be compared.
    const std::int64_t most = std::ranges::max(days, {}, [](const DayBar& bar) { return bar.glyphs; }).glyphs;
    if (most == 0) {
        addText(this, "Nothing traced in these 14 days yet", kChartLeft + (kChartDays - 1) * kChartPitch / 2,
                kChartBase + kChartHeight / 2, 20, kSoftInk);
    }
    for (std::size_t i = 0; i < days.size(); ++i) {
        const DayBar& day = days[i];
        const double x = kChartLeft + static_cast<double>(i) * kChartPitch;
        const bool isToday = day.day == today;
        // Stored before the skip below, so that a day without a bar still has its date in bars.
        bars[i] = {day, nullptr};
        addText(this, isToday ? "today" : dayOfMonth(day.day), x, kChartBase - 18, 14, kSoftInk);
        // An empty day keeps its date but gets no bar. The skip also keeps a largest count of 0
        // out of the division.
        if (day.glyphs == 0) continue;
        // With 10 as the largest count, a day of 5 is 85 high. The minimum of 2 keeps a small day
        // visible: 1 of 200 would be 0.85.
        const double height =
            std::max(2.0, kChartHeight * static_cast<double>(day.glyphs) / static_cast<double>(most));
        // Boxes are placed by their centre, so half the height is added to stand the bar on the
        // base line.
        bars[i].box =
            addBox(this, x, kChartBase + height / 2, kBarWidth, height, isToday ? kTodayColour : kBarColour);
        addText(this, std::to_string(day.glyphs), x, kChartBase + height + 12, 14, kInk);
    }
}

SceneFactory ProgressPage::backTarget() const {
    return screenTable().mainMenu;
}

void ProgressPage::onBackKey() {
    // Returning after the removal keeps one key press from closing the question and leaving the
    // page as well.
    if (engine::Node* prompt = getChildByTag(kClearProgressPromptTag)) {
        removeChild(prompt);
        return;
    }
    ScreenBase::onBackKey();
}

bool ProgressPage::onTouchBegan(const engine::Touch&) {
    // This test comes first, so that no button or tile under the question reacts.
    if (hasChildWithTag(kClearProgressPromptTag)) return true;
    if (isButtonHit(backButton, touchLocation)) {
        playButtonFeedback(backButton);
        showScene(screenTable().mainMenu());
        return true;
    }
    if (isButtonHit(clearButton, touchLocation)) {
        playButtonFeedback(clearButton);
        askBeforeClearing();
        return true;
    }
    for (const Tile& tile : tiles) {
        if (!isButtonHit(tile.box, touchLocation)) continue;
        playButtonFeedback(tile.box);
        openTracing(tile);
        break;
    }
    return true;
}

// The tracing screen stores its own activity code; it traces the glyph in whichNumber.
void ProgressPage::openTracing(const Tile& tile) {
    // Set before the scene change is asked for, as the tracing screen takes its glyph from here.
    whichNumber = tile.glyph;
    fadeToScene(tracingOf(tile.set));
}

void ProgressPage::askBeforeClearing() {
    // The page is passed as the delegate, so the answer comes back through onAlertOk or
    // onAlertCancel. The tag marks the question for the touch and back key tests.
    std::unique_ptr<PopupAlert> popup = PopupAlert::create(kClearQuestion, kClearProgressPromptTag, this,
                                                           kAlertCancelAndOk, engine::TextHAlignment::Center);
    // Without the question there is no answer, so the progress stays as it is.
    if (!popup) {
        engine::log("The question before clearing the progress cannot be shown");
        return;
    }
    addChild(std::move(popup), kPopupZOrder, kClearProgressPromptTag);
}

// The page is built again on what the store now holds: nothing.
void ProgressPage::onAlertOk(PopupAlert* popup) {
    TapSound();
    if (!popup || popup->getTag() != kClearProgressPromptTag) return;
    // The store must be cleared before the new scene is made, because its layout reads the store
    // while it is built.
    sharedProgress().clear();
    showScene(ProgressPage::createScene());
}

void ProgressPage::onAlertCancel(PopupAlert*) {
    TapSound();
}

}  // namespace game
