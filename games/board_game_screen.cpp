#include "games/board_game_screen.h"

#include "toolkit/feedback.h"

namespace game {

void BoardGameScreen::beforeLevelComplete() {
    undoGestures();
    PlayPraise();
}

}  // namespace game
