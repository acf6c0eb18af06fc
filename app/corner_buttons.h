#pragma once

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace game {

// The two top corners that the menus and the game screens share, as design points: the
// top-left holds back, home or settings, the top-right the more-games button.
inline constexpr double kTopLeftCornerX = 55;
inline constexpr double kTopLeftCornerY = 713;
inline constexpr double kTopRightCornerX = 970;
inline constexpr double kTopRightCornerY = 713;

// The z-order of the corner buttons, above everything a screen lays out beneath them.
inline constexpr int kCornerButtonZOrder = 100;

// The buttons of a game screen: settings top-left, more games top-right. Either is null when
// its picture cannot be loaded.
struct CornerButtons {
    engine::Sprite* settings = nullptr;
    engine::Sprite* moreGames = nullptr;
};

CornerButtons placeCornerButtons(engine::Node* screen);

}  // namespace game
