#pragma once

#include <string>

namespace game {

// What the screens ask of the platform. Screens never talk to the activity directly.
class BridgeClass {
  public:
    // Reports an analytics event (a bare name).
    static void GAanalitics(const std::string& eventName);
    // Opens the maker's page of other games in the store.
    static void Show_MoreGames();
    // Shares the game; the activity supplies the text and the link.
    static void ShareAppLink();
};

}  // namespace game
