#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/activities.h"
#include "app/corner_buttons.h"
#include "app/screen.h"
#include "engine/core/sprite.h"

namespace game {

// How a menu button leaves the menu once its feedback has played.
enum class MenuExit {
    Fade,       // to its screen through a 1 s fade
    Cut,        // to its screen at once
    MoreGames,  // stays, and opens the maker's page of other games
};

// One button of a menu.
struct MenuButton {
    const char* picture;
    double x, y;  // design point
    MenuExit exit;
    SceneFactory target = nullptr;  // the screen it opens (Fade and Cut)
    int activityCode = 0;           // stored in whichGame before leaving; 0 leaves whichGame alone
    const char* music = nullptr;    // the track it switches to, before its feedback
    int zOrder = 0;
};

// The more-games button in the top-right corner, the same on every tile menu.
inline constexpr MenuButton kMoreGamesCornerButton{.picture = "btn_more_games.png",
                                                   .x = kTopRightCornerX,
                                                   .y = kTopRightCornerY,
                                                   .exit = MenuExit::MoreGames,
                                                   .zOrder = kCornerButtonZOrder};

// What one menu is: its analytics name, where its back key leads and its buttons, in layout
// and test order. An activity menu shows the tiles of its activities (in their order) before its
// own buttons.
struct MenuPage {
    std::string_view analyticsName;
    SceneFactory backTarget;
    std::span<const MenuButton> buttons;
    std::optional<ActivityMenu> activities = std::nullopt;
};

// A menu of big tiles and corner buttons over the level background and the "select a game"
// title: the category menu and the two activity menus are this one screen with different pages.
// Every element is at design scale (the background too, so it keeps its shape). A touch fires
// every button whose box holds it, in table order.
class TileMenu : public ScreenBase {
  public:
    // The pictures a menu of that page shows.
    static std::vector<std::string> picturesOf(const MenuPage& page);
    // The button made from entry i of the page; null when its picture is missing or there is none.
    engine::Sprite* getButton(std::size_t i) const { return i < buttons.size() ? buttons[i] : nullptr; }

  protected:
    explicit TileMenu(const MenuPage& menuPage) : page(menuPage) {}

  private:
    std::string_view analyticsName() const override { return page.analyticsName; }
    SceneFactory backTarget() const override { return page.backTarget; }
    bool buildLayout() override;
    bool onTouchBegan(const engine::Touch& touch) override;

    void press(const MenuButton& entry, engine::Sprite* button);

    const MenuPage& page;
    std::vector<MenuButton> entries;  // the activity tiles, then the page's buttons
    std::vector<engine::Sprite*> buttons;
};

}  // namespace game
