/*
 * Feeds hand-made SDL events through SdlInput and compares what listeners in the scene receive,
 * written out as strings. The input handler only fills the director's queue; listeners get the
 * events when the next frame is stepped. Window coordinates run down from the top, while the
 * recorded touches use GL's upward y, so expected heights are flipped.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/platform/sdl_input.h"
#include "engine_fixture.h"

namespace engine {
namespace {

class SdlInputTest : public testing::EngineTest {
  protected:
    // What the queue delivers, as "<phase> <id> <x> <y>" (GL) and "key <code> <pressed>".
    std::vector<std::string> deliver(const std::vector<SDL_Event>& events) {
        // A new handler for each call, so no pressed button is carried over from an earlier
        // sequence.
        SdlInput input;
        InputQueue& queue = director().getInputQueue();
        // The result for each event is kept in order, so a test can also check which events the
        // handler turned down.
        for (const SDL_Event& event : events) handled.push_back(input.handle(event, queue));
        Node* screen = scene().addChild(Node::create());
        std::vector<std::string> seen;
        auto touches = EventListenerTouchOneByOne::create();
        // Builds a touch handler for one phase. The phase is captured by value because the
        // parameter is gone once the outer lambda returns, while the list is shared by reference.
        const auto record = [&seen](const char* phase) {
            return [&seen, phase](Touch* t, Event*) {
                seen.push_back(std::string(phase) + " " + std::to_string(t->getId()) + " " +
                               std::to_string(static_cast<int>(t->getLocation().x)) + " " +
                               std::to_string(static_cast<int>(t->getLocation().y)));
            };
        };
        // This callback must return a bool, unlike moved and ended, so it wraps the recorder
        // instead of being assigned from it.
        touches->onTouchBegan = [record](Touch* t, Event* e) {
            record("began")(t, e);
            return true;
        };
        touches->onTouchMoved = record("moved");
        touches->onTouchEnded = record("ended");
        director().getEventDispatcher().addEventListenerWithSceneGraphPriority(std::move(touches), screen);
        auto keys = EventListenerKeyboard::create();
        keys->onKeyPressed = [&](KeyCode k, Event*) {
            seen.push_back("key " + std::to_string(int(k)) + " down");
        };
        keys->onKeyReleased = [&](KeyCode k, Event*) {
            seen.push_back("key " + std::to_string(int(k)) + " up");
        };
        director().getEventDispatcher().addEventListenerWithSceneGraphPriority(std::move(keys), screen);
        // The events were queued before the listeners existed, and this single frame delivers them
        // all.
        stepFrames(1);
        return seen;
    }

    static SDL_Event mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so the position has to go into the member that matches the type.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    static SDL_Event key(Uint32 type, SDL_Keycode code, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = code;
        e.key.repeat = repeat;
        return e;
    }

    std::vector<bool> handled;
};

TEST_F(SdlInputTest, MouseIsTheFingerAndMotionCountsOnlyWhilePressed) {
    const auto seen = deliver({mouse(SDL_MOUSEMOTION, 5, 5), mouse(SDL_MOUSEBUTTONDOWN, 10, 40),
                               mouse(SDL_MOUSEMOTION, 12, 42), mouse(SDL_MOUSEBUTTONUP, 12, 42)});
    // The motion before the press is refused and leaves no line in seen; the one between press and
    // release counts.
    EXPECT_EQ(handled, (std::vector<bool>{false, true, true, true}));
    const int h = kHeight;
    EXPECT_EQ(seen, (std::vector<std::string>{"began 0 10 " + std::to_string(h - 40),
                                              "moved 0 12 " + std::to_string(h - 42),
                                              "ended 0 12 " + std::to_string(h - 42)}));
}

TEST_F(SdlInputTest, FingersArePlacedInTheWindowAndGetTheirOwnIds) {
    SDL_Event down{};
    down.type = SDL_FINGERDOWN;
    down.tfinger.fingerId = 7;
    down.tfinger.x = 0.5f;
    down.tfinger.y = 0.25f;
    SDL_Event up = down;
    up.type = SDL_FINGERUP;
    const auto seen = deliver({down, up});
    // Finger 7 arrives as id 8, which leaves 0 to the mouse. SDL gives finger positions as
    // fractions of the window: 0.5 across is 160, and 0.25 from the top is 180 from the bottom.
    EXPECT_EQ(seen, (std::vector<std::string>{"began 8 160 180", "ended 8 160 180"}));
}

TEST_F(SdlInputTest, EscapeBackspaceAndTheAndroidKeyAreBack) {
    const std::string back = std::to_string(int(KeyCode::Back));
    const auto seen = deliver({key(SDL_KEYDOWN, SDLK_ESCAPE), key(SDL_KEYDOWN, SDLK_ESCAPE, true),
                               key(SDL_KEYUP, SDLK_ESCAPE), key(SDL_KEYUP, SDLK_BACKSPACE),
                               key(SDL_KEYUP, SDLK_AC_BACK), key(SDL_KEYUP, SDLK_a)});
    // Six events give five lines, since the repeated Escape press is dropped. Backspace and the
    // Android key report a release without a press before it, and a key with no mapping comes
    // through as code 0.
    EXPECT_EQ(seen, (std::vector<std::string>{"key " + back + " down", "key " + back + " up",
                                              "key " + back + " up", "key " + back + " up", "key 0 up"}));
}

}  // namespace
}  // namespace engine
