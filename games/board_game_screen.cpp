#include "games/board_game_screen.h"

#include <optional>

#include "app/progress.h"
#include "app/progress_store.h"
#include "toolkit/feedback.h"

namespace game {

void BoardGameScreen::onBoardSolved() {
    if (const std::optional<BoardKind> kind = boardKindOf(activityCode)) sharedProgress().recordBoard(*kind);
    scheduleGameDone();
}

void BoardGameScreen::beforeLevelComplete() {
    undoGestures();
    PlayPraise();
}

}  // namespace game
