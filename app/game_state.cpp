#include "app/game_state.h"

namespace game {

int whichGame = kCapitalTracing;
int whichNumber = 1;
bool isSound = true;
bool isMusic = true;

void resetGameState() {
    whichGame = kCapitalTracing;
    whichNumber = 1;
    isSound = true;
    isMusic = true;
}

}  // namespace game
