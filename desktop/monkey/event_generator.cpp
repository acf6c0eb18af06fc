#include "desktop/monkey/event_generator.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace desktop {
namespace {

// How often each move is picked, before the sight changes the odds (below).
constexpr std::array<double, kMonkeyMoveCount> kBaseWeights = {
    28.0,  // Tap
    32.0,  // Play
    6.0,   // Drag
    4.0,   // LongPress
    5.0,   // Fingers
    6.0,   // BackBurst
    2.0,   // Trip
    9.0,   // Wait
    5.0,   // Palm
    5.0,   // Together
    4.0,   // Grab
};

constexpr std::array<std::string_view, kMonkeyMoveCount> kMoveNames = {
    "tap",  "play", "drag", "long press",  "fingers",      "back burst",
    "trip", "wait", "palm", "two at once", "second finger"};

// The fingers the new habits use besides finger 0: kept apart from the Fingers move's 0 to 2.
constexpr int kSecondFinger = 1;
constexpr int kPalmFinger = 7;

WindowPoint jittered(std::mt19937& random, WindowPoint at, float spread) {
    std::normal_distribution<float> off(0.0f, spread);
    return {std::round(at.x + off(random)), std::round(at.y + off(random))};
}

// A move's commands laid out frame by frame: what is done at the start of each frame (the
// frame ends with a wait of one frame, but for the last), so that another finger's touches can
// be put into any frame of it.
class Frames {
  public:
    explicit Frames(const std::vector<ScriptAction>& commands) {
        slots.emplace_back();
        for (const ScriptAction& action : commands) {
            if (const auto* wait = std::get_if<WaitCommand>(&action)) {
                for (int frame = 0; frame < wait->frames; ++frame) slots.emplace_back();
            } else {
                slots.back().push_back(action);
            }
        }
    }
    int count() const { return static_cast<int>(slots.size()); }
    // Done at the start of the frame, before what the move does in it.
    void add(int frame, ScriptAction action) {
        std::vector<ScriptAction>& slot = slots[static_cast<std::size_t>(frame)];
        slot.insert(slot.begin(), std::move(action));
    }
    // Done after everything else.
    void append(ScriptAction action) { slots.back().push_back(std::move(action)); }
    // Where finger 0 is at the start of each frame (after its touches there), as far as it is down.
    std::vector<std::optional<WindowPoint>> fingerZero() const {
        std::vector<std::optional<WindowPoint>> at;
        std::optional<WindowPoint> now;
        for (const std::vector<ScriptAction>& slot : slots) {
            for (const ScriptAction& action : slot) {
                const auto* touch = std::get_if<TouchCommand>(&action);
                if (touch == nullptr || touch->finger != 0) continue;
                now = touch->phase == TouchPhase::Up ? std::nullopt : std::optional(touch->at);
            }
            at.push_back(now);
        }
        return at;
    }
    std::vector<ScriptAction> commands() const {
        std::vector<ScriptAction> out;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            if (i > 0) {
                if (auto* wait = out.empty() ? nullptr : std::get_if<WaitCommand>(&out.back()))
                    ++wait->frames;
                else
                    out.push_back(WaitCommand{1});
            }
            out.insert(out.end(), slots[i].begin(), slots[i].end());
        }
        return out;
    }

    // Another finger: down at the start of frame `from`, moving now and then by a little, and
    // lifted at the start of frame `lift` (after everything else when that is past the last).
    void addFinger(std::mt19937& random, int finger, WindowPoint at, int from, int lift, double moveChance,
                   float spread) {
        add(from, TouchCommand{TouchPhase::Down, at, finger});
        for (int frame = from + 1; frame < lift; ++frame) {
            if (!std::bernoulli_distribution(moveChance)(random)) continue;
            at = jittered(random, at, spread);
            add(frame, TouchCommand{TouchPhase::Move, at, finger});
        }
        if (lift < count()) {
            add(lift, TouchCommand{TouchPhase::Up, at, finger});
        } else {
            append(TouchCommand{TouchPhase::Up, at, finger});
            append(WaitCommand{1});
        }
    }

  private:
    std::vector<std::vector<ScriptAction>> slots;
};

// A finger travels this many pixels a frame on a 1024-pixel-wide window, from slow to quick
// (the quickest about 3,000 design units a second).
constexpr float kSlowestStep = 6.0f;
constexpr float kQuickestStep = 50.0f;
// Touches may land a little outside the window, as at the edge of a real screen.
constexpr float kEdgeSlack = 12.0f;

WaitCommand waitFrames(int frames) {
    return WaitCommand{frames};
}

float distance(WindowPoint a, WindowPoint b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

}  // namespace

std::string_view moveName(MonkeyMove move) {
    return kMoveNames[static_cast<std::size_t>(move)];
}

MonkeyEvent EventGenerator::next(const Sight& sight) {
    MonkeyEvent event;
    event.move = chooseMove(sight);
    switch (event.move) {
        case MonkeyMove::Tap:
            tap(sight, event);
            break;
        case MonkeyMove::Play:
            play(sight, event);
            break;
        case MonkeyMove::Drag:
            drag(sight, event);
            break;
        case MonkeyMove::LongPress:
            longPress(sight, event);
            break;
        case MonkeyMove::Fingers:
            fingers(sight, event);
            break;
        case MonkeyMove::BackBurst:
            backBurst(event);
            break;
        case MonkeyMove::Trip:
            trip(event);
            break;
        case MonkeyMove::Wait:
            wait(event);
            break;
        case MonkeyMove::Palm:
            palm(sight, event);
            break;
        case MonkeyMove::Together:
            together(sight, event);
            break;
        case MonkeyMove::Grab:
            grab(sight, event);
            break;
    }
    return event;
}

MonkeyMove EventGenerator::chooseMove(const Sight& sight) {
    std::array<double, kMonkeyMoveCount> weights = kBaseWeights;
    const auto weight = [&weights](MonkeyMove move) -> double& {
        return weights[static_cast<std::size_t>(move)];
    };
    if (sight.plays.empty()) weight(MonkeyMove::Grab) = 0.0;
    if (sight.plays.empty() && sight.answer.empty()) weight(MonkeyMove::Play) = 0.0;
    // A glyph takes a play a stroke, a board only one or a few: trace more, so that the tracing
    // games end (and lead on to the pickers) about as often as the boards do.
    if (sight.screen == "AbcdCapital" || sight.screen == "AbcdSmall" || sight.screen == "numberTraceing")
        weight(MonkeyMove::Play) *= 3.0;
    // A popup is left by one of its buttons: tap more while one is up, so that the screens behind
    // the level complete screen's buttons (the pickers most of all) are reached about as often.
    if (sight.popupShown) weight(MonkeyMove::Tap) *= 3.0;
    // During a change of scene nothing is heard; mostly wait for the next screen.
    if (sight.fading) weight(MonkeyMove::Wait) *= 8.0;
    // Two back keys on the main menu end the game: fewer there, or the splash screen is all
    // that gets played.
    if (sight.screen == "MainScreen") weight(MonkeyMove::BackBurst) *= 0.1;
    // The grown-ups' gate opens only to a resting finger: rest more where there is one.
    if (!sight.holds.empty()) weight(MonkeyMove::LongPress) *= 1.5;
    // The splash screen hears nothing; waiting is what gets past it.
    if (sight.screen == "SplashScreen") weight(MonkeyMove::Wait) *= 4.0;
    std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
    return static_cast<MonkeyMove>(pick(random));
}

bool EventGenerator::chance(double probability) {
    return std::bernoulli_distribution(probability)(random);
}

int EventGenerator::frames(int lowest, int highest) {
    return std::uniform_int_distribution<int>(lowest, highest)(random);
}

WindowPoint EventGenerator::somewhere(const Sight& sight) {
    std::uniform_real_distribution<float> x(-kEdgeSlack, sight.width + kEdgeSlack);
    std::uniform_real_distribution<float> y(-kEdgeSlack, sight.height + kEdgeSlack);
    return {std::round(x(random)), std::round(y(random))};
}

// A picture's centre, a little off as a child's finger is: mostly on a popup while one is up.
WindowPoint EventGenerator::target(const Sight& sight) {
    const std::vector<WindowPoint>& from =
        !sight.popupTargets.empty() && (sight.targets.empty() || chance(0.8)) ? sight.popupTargets
                                                                              : sight.targets;
    if (from.empty()) return somewhere(sight);
    WindowPoint at = from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    std::normal_distribution<float> off(0.0f, 4.0f);
    return {std::round(at.x + off(random)), std::round(at.y + off(random))};
}

void EventGenerator::tap(const Sight& sight, MonkeyEvent& event) {
    event.commands.push_back(TapCommand{chance(0.8) ? target(sight) : somewhere(sight)});
    event.commands.push_back(waitFrames(frames(1, 12)));
}

void EventGenerator::play(const Sight& sight, MonkeyEvent& event) {
    // The grown-ups' gate: its digits one by one, at a grown-up's pace.
    if (!sight.answer.empty()) {
        for (const WindowPoint key : sight.answer) {
            event.commands.push_back(TapCommand{jittered(random, key, 3.0f)});
            event.commands.push_back(waitFrames(frames(4, 20)));
        }
        return;
    }
    const auto& path =
        sight.plays[std::uniform_int_distribution<std::size_t>(0, sight.plays.size() - 1)(random)];
    trace(sight, path, event);
    event.commands.push_back(waitFrames(frames(1, 20)));
}

void EventGenerator::trace(const Sight& sight, const std::vector<WindowPoint>& path, MonkeyEvent& event) {
    if (path.empty()) return;
    const float step = std::uniform_real_distribution<float>(kSlowestStep, kQuickestStep)(random) *
                       std::max(sight.width, sight.height) / 1024.0f;
    event.commands.push_back(TouchCommand{TouchPhase::Down, path.front()});
    WindowPoint at = path.front();
    for (std::size_t i = 1; i < path.size(); ++i) {
        const WindowPoint to = path[i];
        const int moves = std::max(1, static_cast<int>(std::ceil(distance(at, to) / step)));
        for (int m = 1; m <= moves; ++m) {
            const float t = static_cast<float>(m) / static_cast<float>(moves);
            event.commands.push_back(waitFrames(1));
            event.commands.push_back(TouchCommand{TouchPhase::Move,
                                                  {std::round((at.x + (to.x - at.x) * t) * 10.0f) / 10.0f,
                                                   std::round((at.y + (to.y - at.y) * t) * 10.0f) / 10.0f}});
        }
        at = to;
    }
    event.commands.push_back(waitFrames(1));
    event.commands.push_back(TouchCommand{TouchPhase::Up, at});
}

void EventGenerator::drag(const Sight& sight, MonkeyEvent& event) {
    const WindowPoint from = chance(0.5) ? target(sight) : somewhere(sight);
    const WindowPoint to = chance(0.3) ? target(sight) : somewhere(sight);
    event.commands.push_back(DragCommand{from, to, frames(1, 45)});
    event.commands.push_back(waitFrames(frames(1, 10)));
}

void EventGenerator::longPress(const Sight& sight, MonkeyEvent& event) {
    // Now and then on what opens only to a resting finger, and long enough for it.
    const bool holding = !sight.holds.empty() && chance(0.2);
    WindowPoint at = holding ? sight.holds.front() : chance(0.7) ? target(sight) : somewhere(sight);
    event.commands.push_back(TouchCommand{TouchPhase::Down, at});
    const int held = holding ? frames(100, 150) : frames(30, 150);
    std::normal_distribution<float> jitter(0.0f, 1.5f);
    for (int done = 0; done < held;) {
        const int piece = std::min(held - done, frames(5, 30));
        event.commands.push_back(waitFrames(piece));
        done += piece;
        at = {std::round(at.x + jitter(random)), std::round(at.y + jitter(random))};
        event.commands.push_back(TouchCommand{TouchPhase::Move, at});
    }
    event.commands.push_back(TouchCommand{TouchPhase::Up, at});
    event.commands.push_back(waitFrames(frames(1, 10)));
}

void EventGenerator::fingers(const Sight& sight, MonkeyEvent& event) {
    const int count = chance(0.75) ? 2 : 3;
    std::vector<WindowPoint> at;
    for (int finger = 0; finger < count; ++finger) {
        at.push_back(chance(0.6) ? target(sight) : somewhere(sight));
        event.commands.push_back(TouchCommand{TouchPhase::Down, at.back(), finger});
        event.commands.push_back(waitFrames(frames(0, 6)));
    }
    // The fingers wander a little, each on its own.
    const int rounds = frames(0, 12);
    std::normal_distribution<float> wander(0.0f, 10.0f);
    for (int round = 0; round < rounds; ++round) {
        const int finger = frames(0, count - 1);
        at[finger] = {std::round(at[finger].x + wander(random)), std::round(at[finger].y + wander(random))};
        event.commands.push_back(TouchCommand{TouchPhase::Move, at[finger], finger});
        event.commands.push_back(waitFrames(1));
    }
    std::vector<int> order(count);
    for (int finger = 0; finger < count; ++finger) order[finger] = finger;
    std::shuffle(order.begin(), order.end(), random);
    for (const int finger : order) {
        event.commands.push_back(TouchCommand{TouchPhase::Up, at[finger], finger});
        event.commands.push_back(waitFrames(frames(0, 4)));
    }
    event.commands.push_back(waitFrames(frames(1, 6)));
}

void EventGenerator::backBurst(MonkeyEvent& event) {
    const int presses = chance(0.6) ? 1 : frames(2, 4);
    for (int press = 0; press < presses; ++press) {
        event.commands.push_back(BackCommand{});
        event.commands.push_back(waitFrames(frames(1, 8)));
    }
}

void EventGenerator::trip(MonkeyEvent& event) {
    event.commands.push_back(BackgroundCommand{});
    event.commands.push_back(waitFrames(frames(1, 120)));
    event.commands.push_back(ForegroundCommand{});
    event.commands.push_back(waitFrames(frames(1, 10)));
}

void EventGenerator::wait(MonkeyEvent& event) {
    const double roll = std::uniform_real_distribution<double>(0.0, 1.0)(random);
    event.commands.push_back(waitFrames(roll < 0.6    ? frames(1, 15)
                                        : roll < 0.92 ? frames(15, 75)
                                                      : frames(75, 300)));
}

WindowPoint EventGenerator::restingPoint(const Sight& sight) {
    const float margin = 0.05f * std::min(sight.width, sight.height);
    std::uniform_real_distribution<float> across(0.0f, sight.width);
    std::uniform_real_distribution<float> down(0.0f, sight.height);
    std::uniform_real_distribution<float> in(0.0f, margin);
    const double roll = std::uniform_real_distribution<double>(0.0, 1.0)(random);
    if (roll < 0.6) return {std::round(across(random)), std::round(sight.height - in(random))};
    if (roll < 0.8) return {std::round(in(random)), std::round(down(random))};
    return {std::round(sight.width - in(random)), std::round(down(random))};
}

// The palm goes down first and stays, twitching a pixel or two now and then, while finger 0
// plays, taps or drags; it lifts somewhere along the way or after the finger.
void EventGenerator::palm(const Sight& sight, MonkeyEvent& event) {
    MonkeyEvent inner;
    const double roll = std::uniform_real_distribution<double>(0.0, 1.0)(random);
    if (!sight.plays.empty() && roll < 0.5) {
        play(sight, inner);
    } else if (roll < 0.75) {
        tap(sight, inner);
    } else {
        drag(sight, inner);
    }
    Frames frames(inner.commands);
    const WindowPoint at = restingPoint(sight);
    const int lift =
        chance(0.5) ? frames.count() : std::uniform_int_distribution<int>(1, frames.count())(random);
    frames.addFinger(random, kPalmFinger, at, 0, lift, 0.4, 1.5f);
    event.commands = frames.commands();
}

// Two fingers in one frame: mostly on the same button, a little apart, sometimes on two.
void EventGenerator::together(const Sight& sight, MonkeyEvent& event) {
    const WindowPoint first = target(sight);
    const WindowPoint second = chance(0.7) ? jittered(random, first, 4.0f) : target(sight);
    event.commands.push_back(TouchCommand{TouchPhase::Down, first, 0});
    event.commands.push_back(TouchCommand{TouchPhase::Down, second, kSecondFinger});
    event.commands.push_back(waitFrames(frames(1, 6)));
    const bool firstUpFirst = chance(0.5);
    event.commands.push_back(firstUpFirst ? TouchCommand{TouchPhase::Up, first, 0}
                                          : TouchCommand{TouchPhase::Up, second, kSecondFinger});
    event.commands.push_back(waitFrames(frames(0, 3)));
    event.commands.push_back(firstUpFirst ? TouchCommand{TouchPhase::Up, second, kSecondFinger}
                                          : TouchCommand{TouchPhase::Up, first, 0});
    event.commands.push_back(waitFrames(frames(1, 10)));
}

// Finger 0 plays; on the way a second finger lands where it is (on the picture it carries, on
// the line's end, on the dots), may wander, and lifts before or after it.
void EventGenerator::grab(const Sight& sight, MonkeyEvent& event) {
    MonkeyEvent inner;
    play(sight, inner);
    Frames frames(inner.commands);
    const std::vector<std::optional<WindowPoint>> fingerZero = frames.fingerZero();
    std::vector<int> down;
    for (int frame = 1; frame < frames.count(); ++frame) {
        if (fingerZero[static_cast<std::size_t>(frame)]) down.push_back(frame);
    }
    if (down.empty()) {
        event.commands = inner.commands;
        return;
    }
    const int from = down[std::uniform_int_distribution<std::size_t>(0, down.size() - 1)(random)];
    // Where finger 0, and what it carries, is when the second finger lands.
    const auto& before = fingerZero[static_cast<std::size_t>(from - 1)];
    const WindowPoint at =
        jittered(random, before ? *before : *fingerZero[static_cast<std::size_t>(from)], 3.0f);
    const int lift = std::uniform_int_distribution<int>(from + 1, frames.count())(random);
    frames.addFinger(random, kSecondFinger, at, from, lift, 0.5, 6.0f);
    event.commands = frames.commands();
}

}  // namespace desktop
