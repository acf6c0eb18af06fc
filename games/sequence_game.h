#pragma once

#include <array>
#include <string_view>

#include "app/screen.h"
#include "engine/core/geometry.h"
#include "engine/core/sprite.h"
#include "games/board_game_screen.h"

// The sequence game: a train drives in from the right with smoke, a horn and turning wheels, and
// stops with a run of four consecutive letters (whichGame 5) or numbers (4) on its wagons, one of
// them missing. Three pictures wait below: the missing one and two others. Dragging the right
// one onto the empty wagon fills it, says its name and bursts, and the level complete screen
// follows; anything else jumps back to where it was picked up. The very first time the game is
// played a hand shows the move once the train has stopped.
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
    // The option being carried (0 to 2), -1 for none.
    int getDragIndex() const { return dragIndex; }

  private:
    std::string_view analyticsName() const override { return "SequenceGame"; }
    bool playsNumbers() const override;
    bool buildLayout() override;
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

    void buildTrack();
    void buildTrain();
    void buildWheelsAndPlatforms();
    void chooseRun();
    void buildWagonItems();
    void chooseOptions();
    void buildOptions();
    void scheduleHintOnce();

    engine::Sprite* makeValuePicture(engine::Node* parent, int value, engine::Vec2 position);
    // The wagon item's drop zone in world coordinates: its picture's natural size, standing on
    // its place on the train.
    engine::Rect dropZoneOf(const engine::Sprite& wagonItem) const;
    engine::Vec2 worldPositionOf(const engine::Sprite& wagonItem) const;
    bool tryCorrectDrop(engine::Sprite& option);
    void fillWagon(engine::Sprite& option, engine::Sprite& wagonItem);
    void sendBack(engine::Sprite& option);
    bool isTrainDrivingIn() const;

    engine::Sprite* train = nullptr;
    std::array<engine::Sprite*, kWagons> wagonItems{};
    std::array<engine::Sprite*, kOptions> optionItems{};
    int missingValue = 0;
    int startValue = 0;
    std::array<int, kOptions> optionValues{};
    engine::Vec2 dragHome;
    int dragIndex = -1;
    engine::Sprite* hintHand = nullptr;
};
