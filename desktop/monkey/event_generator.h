#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string_view>
#include <vector>

#include "desktop/monkey/sight.h"
#include "desktop/script.h"

namespace desktop {

// The kinds of thing a small child does to a tablet.
enum class MonkeyMove {
    Tap,        // a quick tap, mostly on a picture
    Play,       // a finger along a path that plays the game (dots of a stroke, a picture to its partner)
    Drag,       // a wild drag, anywhere
    LongPress,  // a finger that stays down
    Fingers,    // two or three fingers at once, going down and up in any order
    BackBurst,  // the back key, once or a few times quickly
    Trip,       // to the background and back
    Wait,       // hands off for a moment
    Palm,       // the heel of a hand resting near an edge, twitching, while a finger plays, taps or drags
    Together,   // two fingers landing in one frame on one button or tile, or on two
    Grab,       // a second finger on what the first one carries or draws, for a while
};
inline constexpr std::size_t kMonkeyMoveCount = 11;
std::string_view moveName(MonkeyMove move);

struct MonkeyEvent {
    MonkeyMove move = MonkeyMove::Wait;
    // Script commands that carry the move out; every finger is lifted by the last of them.
    std::vector<ScriptAction> commands;
};

// Picks the monkey's moves from what it sees, with a random generator of its own (the game's
// random draws never change the monkey's, and the other way round). The same seed and the same
// sights give the same moves.
class EventGenerator {
  public:
    explicit EventGenerator(std::uint32_t seed) : random(seed) {}

    MonkeyEvent next(const Sight& sight);

    // A number for the next launch's own random seed, drawn from the monkey's generator.
    std::uint32_t drawSeed() { return static_cast<std::uint32_t>(random()); }
    // True with the given chance, drawn from the monkey's generator.
    bool draw(double chance) { return std::bernoulli_distribution(chance)(random); }

  private:
    MonkeyMove chooseMove(const Sight& sight);
    WindowPoint somewhere(const Sight& sight);
    WindowPoint target(const Sight& sight);
    int frames(int lowest, int highest);
    bool chance(double probability);

    void tap(const Sight& sight, MonkeyEvent& event);
    void play(const Sight& sight, MonkeyEvent& event);
    void drag(const Sight& sight, MonkeyEvent& event);
    void longPress(const Sight& sight, MonkeyEvent& event);
    void fingers(const Sight& sight, MonkeyEvent& event);
    void backBurst(MonkeyEvent& event);
    void trip(MonkeyEvent& event);
    void wait(MonkeyEvent& event);
    void palm(const Sight& sight, MonkeyEvent& event);
    void together(const Sight& sight, MonkeyEvent& event);
    void grab(const Sight& sight, MonkeyEvent& event);
    // A finger along the points at a child's speed: down, a move every frame, up.
    void trace(const Sight& sight, const std::vector<WindowPoint>& path, MonkeyEvent& event);
    // A point a resting hand would touch: near the bottom edge mostly, or a side.
    WindowPoint restingPoint(const Sight& sight);

    std::mt19937 random;
};

}  // namespace desktop
