#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "app/screen.h"
#include "engine/core/geometry.h"
#include "engine/core/sprite.h"
#include "games/board_game_screen.h"

namespace game {

// The matching game: a board with two columns of four pictures. On letters (whichGame 6) the
// left column shows capital letters and the right column the same letters in small form; on
// numbers (7) numerals on the left and as many objects on the right. Each column has an order of
// its own. A finger put on a left picture draws a line that follows it; reaching the partner on
// the right snaps the line onto it, says the name and bursts. Four different pairs joined end
// the board with the level complete screen.
//
// Each finger draws its own line: a line follows, joins and goes with the finger that started it,
// and a left picture that already has a line ignores other fingers.
class MatchingView : public Screen<MatchingView, BoardGameScreen> {
  public:
    static constexpr int kRows = 4;
    // The length in pixels of the line picture at scale 1.
    static constexpr float kLinePictureLength = 697.0f;

    // A line being drawn: the finger that draws it, and the value of the left picture it starts
    // from (the line stands on that picture's place, a child of the board).
    struct OpenLine {
        int touchId = 0;
        engine::Sprite* line = nullptr;
        int value = 0;
    };

    const std::array<int, kRows>& getLeftValues() const { return leftValues; }
    const std::array<int, kRows>& getRightValues() const { return rightValues; }
    const std::array<engine::Sprite*, kRows>& getLeftItems() const { return leftItems; }
    const std::array<engine::Sprite*, kRows>& getRightItems() const { return rightItems; }
    engine::Sprite* getBoard() const { return board; }
    // The line following that finger, null while it draws none.
    engine::Sprite* getOpenLine(int touchId = 0) const;
    const std::vector<OpenLine>& getOpenLines() const { return openLines; }
    int getJoinedPairs() const { return static_cast<int>(joinedPairs.size()); }
    // Whether the pair of this value is joined.
    bool isJoined(int value) const;

  private:
    std::string_view analyticsName() const override { return "MatchingView"; }
    bool playsNumbers() const override;
    bool buildLayout() override;
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch& touch) override;
    void undoGestures() override;

    void chooseValues();
    void buildItems();
    void startLine(int touchId, int row, engine::Vec2 boardPoint);
    // Turns and stretches the line so that it runs from its place (its picture's) to p (board
    // points).
    void aimLine(engine::Sprite* line, engine::Vec2 p) const;
    void join(std::vector<OpenLine>::iterator open, int rightRow);
    std::vector<OpenLine>::iterator openLineOf(int touchId);
    bool hasOpenLineFrom(int value) const;
    void dropLine(std::vector<OpenLine>::iterator open);

    engine::Sprite* board = nullptr;
    std::array<engine::Sprite*, kRows> leftItems{};
    std::array<engine::Sprite*, kRows> rightItems{};
    std::array<int, kRows> leftValues{};
    std::array<int, kRows> rightValues{};
    // The lines following fingers and not yet joined (children of the board, which owns them),
    // one a finger and one a left picture.
    std::vector<OpenLine> openLines;
    // The values of the pairs joined on this board. A joined pair starts no new line and is not
    // joined again, so the board ends when all four different pairs are joined.
    std::vector<int> joinedPairs;
};

}  // namespace game
