#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/sprite.h"
#include "engine/platform/window_view.h"
#include "tests/support/trace_log.h"
#include "tracing/data/stroke_tables.h"

namespace game {

// The game started headless for one test: a window of the given size (software renderer,
// offscreen video, dummy audio), a fresh store in a temporary file, the built resource folder,
// the shared random engine seeded, the shared game state at its launch values and the trace kept
// in memory. Everything is torn down with the harness, so each test starts from scratch.
//
// Time only moves when the test says so, in frames of 1/60 s. Input is given in window pixels
// with the origin at the top left, as a touch screen and the desktop scripts give it; each input
// event is queued and delivered by one frame.
class GameHarness {
  public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    explicit GameHarness(int width = 1024, int height = 768, std::uint32_t seed = 1);
    // The same with a view of these options (made headless with the software renderer): full
    // screen, the size of the headless screen.
    explicit GameHarness(engine::ViewOptions view, std::uint32_t seed = 1);
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // ---- running ----

    // Runs the scene with a frame that takes no time (as the program's first frame), so that it
    // is the running scene at virtual time 0 of its life.
    void run(std::unique_ptr<engine::Scene> scene);
    // Runs Screen::createScene() and returns the screen (null when the scene came out empty).
    template <class Screen>
    Screen* runScreen() {
        run(Screen::createScene());
        return dynamic_cast<Screen*>(screen());
    }
    void stepFrames(int frames);
    // As many 1/60 s frames as fit in the time (rounded to the nearest frame).
    void advance(double seconds);

    // ---- input (window pixels, origin top left) ----

    void touchDown(float x, float y, int touchId = 0);
    void touchMove(float x, float y, int touchId = 0);
    void touchUp(float x, float y, int touchId = 0);
    // Down, then up one frame later.
    void tap(float x, float y, int touchId = 0);
    // Down, a move every frame for the given time, up.
    void drag(float x1, float y1, float x2, float y2, double seconds, int touchId = 0);
    // The Android back key, pressed and released.
    void pressBack();
    // The window pixel (top-left origin) of a world point in GL coordinates, and of a node's centre.
    engine::Vec2 windowPixel(engine::Vec2 worldPoint) const;
    engine::Vec2 windowPixelOf(const engine::Node& node) const;
    // Taps the middle of the node's bounding box.
    void tapNode(const engine::Node& node);
    // Fingers 0 and 1 land on the middle of the node in one frame and lift together in the next.
    void tapNodeWithTwoFingers(const engine::Node& node);
    // Taps dots 1 to lastDot of the glyph on the running tracing screen, each at its centre.
    void tapDots(tracing::GlyphSet set, int glyph, int lastDot);
    // Taps one dot at its centre.
    void tapDot(tracing::GlyphSet set, int glyph, int dot);

    // ---- reading ----

    // The scene the game is in (during a fade, the incoming one).
    engine::Scene* scene() const;
    // The running screen: the first child of that scene; null when there is none.
    engine::Node* screen() const;
    // The class name of the running screen ("SplashScreen"); empty when there is none.
    std::string screenName() const;
    engine::Size windowSize() const;

    // Nodes of the current scene, depth first in draw order.
    std::vector<engine::Node*> findAll(const std::function<bool(const engine::Node&)>& wanted) const;
    std::vector<engine::Node*> findByTag(int tag) const;
    std::vector<engine::Node*> findByType(std::string_view className) const;
    std::vector<engine::Sprite*> findByTexture(std::string_view fileName) const;
    // The first node that findByTexture gives, or null.
    engine::Sprite* spriteWithTexture(std::string_view fileName) const;

    TraceLog& trace() { return traceLog; }
    const std::filesystem::path& storeFile() const { return storePath; }
    // Opens the store file again, as a new launch of the game would.
    void reopenStore();
    // Opens another store file in place of the fresh one (to launch on a store an earlier
    // harness left behind).
    void useStore(const std::filesystem::path& file);

    // The shared game state back to its launch values.
    static void resetSharedState();

  private:
    TraceLog traceLog;
    std::filesystem::path folder;
    std::filesystem::path storePath;
};

}  // namespace game
