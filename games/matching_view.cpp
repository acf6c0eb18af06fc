#include "games/matching_view.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <span>

#include "app/design_scaling.h"
#include "app/game_state.h"
#include "engine/audio/audio_engine.h"
#include "engine/random/random.h"
#include "toolkit/feedback.h"
#include "toolkit/layout.h"
#include "tracing/file_names.h"

namespace game {

namespace {

// What differs between the board on letters and the board on numbers.
struct BoardKind {
    int valueCount;  // values are drawn from 1 to this
    const char* leftPicture;
    float leftScale;
    const char* rightPicture;  // takes the value and, when rightVariants, a variant 1 to 5
    float rightScale;
    bool rightVariants;
    const char* voice;  // the spoken name of a value
};

constexpr BoardKind kLetterBoard{26, "capital_%d.png", 0.6f, "small_%d.png", 0.6f, false, "sound_1_%d.mp3"};
constexpr BoardKind kNumberBoard{10, "machNumber_%d.png", 0.6f, "obj_%d_%d.png", 1.0f, true, "n_%d.mp3"};

constexpr int kObjectVariants = 5;
constexpr float kDegreesPerRadian = 57.29578f;

// Item places in board points (the board picture's own pixels), rows top to bottom.
constexpr std::array<engine::Vec2, MatchingView::kRows> kLeftPlaces{{{245.0f, 641.0f - 128.0f},
                                                                     {245.0f, 641.0f - 247.0f},
                                                                     {245.0f, 641.0f - 368.0f},
                                                                     {245.0f, 641.0f - 489.0f}}};
constexpr std::array<engine::Vec2, MatchingView::kRows> kRightPlaces{{{717.5f, 641.0f - 126.0f},
                                                                      {717.5f, 641.0f - 247.0f},
                                                                      {717.5f, 641.0f - 368.0f},
                                                                      {717.5f, 641.0f - 489.0f}}};

const BoardKind& boardKind(bool numbers) {
    return numbers ? kNumberBoard : kLetterBoard;
}

bool contains(const engine::Sprite* item, engine::Vec2 point) {
    return item && item->getBoundingBox().containsPoint(point);
}

}  // namespace

bool MatchingView::playsNumbers() const {
    return whichGame == kMatchingNumbers;
}

bool MatchingView::buildLayout() {
    buildBackgroundAndCorners("matching_bg.png");
    board = createSprite(this, "bord.png", designPoint(513.5, 412.5), 0, 0);
    if (board) board->setScale(designScale());
    chooseValues();
    buildItems();
    return true;
}

void MatchingView::chooseValues() {
    std::vector<int> values(static_cast<std::size_t>(boardKind(playsNumbers()).valueCount));
    std::iota(values.begin(), values.end(), 1);
    engine::shuffleUniformly(std::span<int>(values));
    std::copy_n(values.begin(), kRows, leftValues.begin());
    rightValues = leftValues;
    engine::shuffleUniformly(std::span<int>(rightValues));
}

void MatchingView::buildItems() {
    if (!board) return;
    const BoardKind& kind = boardKind(playsNumbers());
    for (std::size_t i = 0; i < kRows; ++i) {
        leftItems[i] =
            createSprite(board, numberedFileName(kind.leftPicture, leftValues[i]), kLeftPlaces[i], 0, 0);
        if (leftItems[i]) leftItems[i]->setScale(kind.leftScale);

        const std::string right = kind.rightVariants ? numberedFileName(kind.rightPicture, rightValues[i],
                                                                        engine::randomInt(1, kObjectVariants))
                                                     : numberedFileName(kind.rightPicture, rightValues[i]);
        rightItems[i] = createSprite(board, right, kRightPlaces[i], 0, 0);
        if (rightItems[i] && kind.rightScale != 1.0f) rightItems[i]->setScale(kind.rightScale);
    }
}

engine::Sprite* MatchingView::getOpenLine(int touchId) const {
    const auto open = std::ranges::find(openLines, touchId, &OpenLine::touchId);
    return open == openLines.end() ? nullptr : open->line;
}

bool MatchingView::onTouchBegan(const engine::Touch& touch) {
    if (isPopupShown()) return true;
    handleCornerButtons();
    if (!board || isPopupShown()) return true;
    const engine::Vec2 t = board->convertToNodeSpace(touchLocation);
    for (int row = 0; row < kRows; ++row) {
        const auto i = static_cast<std::size_t>(row);
        if (!contains(leftItems[i], t) || isJoined(leftValues[i]) || hasOpenLineFrom(leftValues[i])) continue;
        startLine(touch.getId(), row, t);
        break;
    }
    return true;
}

void MatchingView::startLine(int touchId, int row, engine::Vec2 boardPoint) {
    const auto i = static_cast<std::size_t>(row);
    TapSound();
    engine::Sprite* line = createSprite(board, "line.png", leftItems[i]->getPosition(), 0, 0);
    if (!line) return;
    line->setAnchorPoint({0.5f, 1.0f});
    line->setScaleY(0.0f);
    openLines.push_back({touchId, line, leftValues[i]});
    aimLine(line, boardPoint);
}

// The line picture hangs down from its anchor; turning it by the angle of the aim plus a quarter
// turn points it at p (the engine turns clockwise, hence the minus).
void MatchingView::aimLine(engine::Sprite* line, engine::Vec2 p) const {
    const engine::Vec2 d = p - line->getPosition();
    line->setRotation(-std::atan2(d.y, d.x) * kDegreesPerRadian - 90.0f);
    line->setScaleY(line->getPosition().distance(p) / kLinePictureLength);
}

void MatchingView::onTouchMoved(const engine::Touch& touch) {
    if (isSettingsOpen() || !board) return;
    const auto open = openLineOf(touch.getId());
    if (open == openLines.end()) return;
    const engine::Vec2 t = board->convertToNodeSpace(touchLocation);
    aimLine(open->line, t);
    for (int row = 0; row < kRows; ++row) {
        const auto i = static_cast<std::size_t>(row);
        if (contains(rightItems[i], t) && rightValues[i] == open->value) {
            join(open, row);
            return;
        }
    }
}

void MatchingView::join(std::vector<OpenLine>::iterator open, int rightRow) {
    const auto i = static_cast<std::size_t>(rightRow);
    const int value = rightValues[i];
    const engine::Vec2 place = rightItems[i]->getPosition();
    engine::audioEngine().playEffect(numberedFileName(boardKind(playsNumbers()).voice, value), 1.0f, 0.0f,
                                     1.0f);
    aimLine(open->line, place);
    // The joined line stays on the board for good.
    openLines.erase(open);
    joinedPairs.push_back(value);
    AddParticle(board, "connectPartical.plist", place, false, true, 0);
    TapSound();
    if (getJoinedPairs() == kRows) onBoardSolved();
}

void MatchingView::onTouchEnded(const engine::Touch& touch) {
    if (isSettingsOpen()) return;
    dropLine(openLineOf(touch.getId()));
}

void MatchingView::onTouchCancelled(const engine::Touch& touch) {
    onTouchEnded(touch);
}

void MatchingView::undoGestures() {
    while (!openLines.empty()) dropLine(openLines.begin());
}

std::vector<MatchingView::OpenLine>::iterator MatchingView::openLineOf(int touchId) {
    return std::ranges::find(openLines, touchId, &OpenLine::touchId);
}

bool MatchingView::hasOpenLineFrom(int value) const {
    return std::ranges::find(openLines, value, &OpenLine::value) != openLines.end();
}

void MatchingView::dropLine(std::vector<OpenLine>::iterator open) {
    if (open == openLines.end()) return;
    board->removeChild(open->line);
    openLines.erase(open);
}

bool MatchingView::isJoined(int value) const {
    return std::find(joinedPairs.begin(), joinedPairs.end(), value) != joinedPairs.end();
}

}  // namespace game
