#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "app/screen.h"
#include "engine/core/geometry.h"
#include "engine/core/sprite.h"
#include "games/board_game_screen.h"

namespace game {

// The sequence game: a train drives in from the right with smoke, a horn and turning wheels, and
// stops with a run of four consecutive letters (whichGame 5) or numbers (4) on its wagons, one of
// them missing. Three pictures wait below: the missing one and two others. Dragging the right
// one onto the empty wagon fills it, says its name and bursts, and the level complete screen
// follows; anything else jumps back to where it was picked up. The very first time the game is
// played a hand shows the move once the train has stopped.
//
// Each finger carries its own picture: a carried picture follows and drops with the finger that
// picked it up, and a picture that is carried ignores other fingers.
class SequenceGame : public Screen<SequenceGame, BoardGameScreen> {
  public:
    static constexpr int kWagons = 4;
    static constexpr int kOptions = 3;
    // The tag of the hint hand on the screen.
    static constexpr int kHintHandTag = 30;

    // Shows the hint hand looping from the missing picture to its wagon (a timer callback).
    void startHint();

    int getStartValue() const { return startValue; }
    int getMissingValue() const { return missingValue; }
    const std::array<int, kOptions>& getOptionValues() const { return optionValues; }
    const std::array<engine::Sprite*, kWagons>& getWagonItems() const { return wagonItems; }
    const std::array<engine::Sprite*, kOptions>& getOptionItems() const { return optionItems; }
    engine::Sprite* getTrain() const { return train; }
    engine::Sprite* getHintHand() const { return hintHand; }
    // The option that finger carries (0 to 2), -1 for none.
    int getDragIndex(int touchId = 0) const;
    // The finger that carries option j, nothing when it is not carried.
    std::optional<int> getCarrier(int j) const { return carriers[static_cast<std::size_t>(j)]; }
    // Where option j waits, and goes back to after a wrong drop (screen coordinates).
    engine::Vec2 getHome(int j) const { return homes[static_cast<std::size_t>(j)]; }
    // The missing picture is on its wagon.
    bool isSolved() const { return solved; }

  private:
    std::string_view analyticsName() const override { return "SequenceGame"; }
    bool playsNumbers() const override;
    bool buildLayout() override;
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch& touch) override;
    void undoGestures() override;

    void buildTrack();
    void buildTrain();
    void buildWheelsAndPlatforms();
    void chooseRun();
    void buildWagonItems();
    void chooseOptions();
    void buildOptions();
    void scheduleHintOnce();

    engine::Sprite* makeValuePicture(engine::Node* holder, int value, engine::Vec2 place);
    // The wagon item's drop zone in world coordinates: its picture's natural size, standing on
    // its place on the train.
    engine::Rect dropZoneOf(const engine::Sprite& wagonItem) const;
    engine::Vec2 worldPositionOf(const engine::Sprite& wagonItem) const;
    void pickUp(int j, int touchId);
    bool tryCorrectDrop(engine::Sprite& option);
    void fillWagon(engine::Sprite& option, engine::Sprite& wagonItem);
    void sendBack(int j);
    // The hint hand shows while the board waits for its move: unsolved, nothing carried.
    void updateHintHand();
    bool isTrainDrivingIn() const;

    engine::Sprite* train = nullptr;
    std::array<engine::Sprite*, kWagons> wagonItems{};
    std::array<engine::Sprite*, kOptions> optionItems{};
    int missingValue = 0;
    int startValue = 0;
    std::array<int, kOptions> optionValues{};
    std::array<engine::Vec2, kOptions> homes{};
    std::array<std::optional<int>, kOptions> carriers{};
    bool solved = false;
    engine::Sprite* hintHand = nullptr;
};

}  // namespace game
