#include "app/corner_buttons.h"

#include "app/design_placement.h"

namespace game {

CornerButtons placeCornerButtons(engine::Node* screen) {
    return {.settings = placeAtDesignScale(screen, "btn_settings.png", kTopLeftCornerX, kTopLeftCornerY,
                                           kCornerButtonZOrder),
            .moreGames = placeAtDesignScale(screen, "btn_more_games.png", kTopRightCornerX, kTopRightCornerY,
                                            kCornerButtonZOrder)};
}

}  // namespace game
