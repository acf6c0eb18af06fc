/*
 * Starts the engine headless on a private store, feeds it input and lets tests read the scene
 * graph. Input goes from window pixels into the director's queue and takes effect when a frame is
 * stepped, so each helper pushes its events first and steps afterwards. Helpers aimed at a node or
 * a dot work out its pixel and then use the same path. The director, the resource files and the
 * game state are shared by the whole process, so harnesses must not overlap: the first one
 * destroyed would stop the engine for the other.
 */
#include "tests/support/game_harness.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "app/game_state.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/director.h"
#include "engine/core/type_name.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/key_code.h"
#include "engine/files/resource_files.h"
#include "engine/platform/engine_start.h"
#include "engine/random/random.h"
#include "engine/store/store.h"
#include "tracing/data/dot_layout.h"
#include "tracing/tracing_screen.h"

namespace game {

namespace {

engine::Director& director() {
    return engine::Director::getInstance();
}

// The process id keeps test programs running side by side apart, and the counter separates
// harnesses within one program: the second in process 4711 gets quillory-game-4711-2. Ids are
// reused by the system, so a folder left by an earlier process is emptied first.
std::filesystem::path freshFolder() {
    static int made = 0;
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("quillory-game-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// Tests a node before its children and goes on below a match, so nested matches are all found, the
// outer one first. The pointers are not owned and hold only as long as the nodes do; stepping a
// frame may remove them.
void collect(engine::Node& node, const std::function<bool(const engine::Node&)>& wanted,
             std::vector<engine::Node*>& found) {
    if (wanted(node)) found.push_back(&node);
    for (engine::Node* child : node.getChildren()) collect(*child, wanted, found);
}

}  // namespace

namespace {

engine::ViewOptions headlessView(int width, int height) {
    engine::ViewOptions view;
    view.width = width;
    view.height = height;
    return view;
}

}  // namespace

GameHarness::GameHarness(int width, int height, std::uint32_t seed)
    : GameHarness(headlessView(width, height), seed) {}

// The store path is built from the folder, so the folder must stay declared before it in the
// class: members are initialised in order of declaration.
GameHarness::GameHarness(engine::ViewOptions view, std::uint32_t seed)
    : folder(freshFolder()), storePath(folder / "store.db") {
    // The view is a copy, and these two settings are forced whatever the caller asked for.
    view.headless = true;
    view.softwareRenderer = true;
    // GoogleTest's fatal assertions cannot be used in a constructor, so a failed start is recorded
    // as a test failure and the setup goes on.
    if (!engine::startEngine("Quillory", view)) ADD_FAILURE() << "the engine did not start headless";
    // The game's tests read the scene graph and the trace, not the frames: drawing them would be
    // most of each test's time. The hit test renders its own pass and does not need them.
    director().setFrameDrawing(false);
    engine::openSharedStore(storePath);
    engine::ResourceFiles& files = engine::resourceFiles();
    // The resource files object is shared, so paths set earlier in the process are dropped before
    // this harness adds its own.
    files.clearSearchPath();
    files.setResourceDirectory(QUILLORY_TEST_RES_DIR);
    files.addSearchPath("res");
    engine::reseedRandom(seed);
    resetSharedState();
}

GameHarness::~GameHarness() {
    engine::endAudio();
    engine::stopEngine();
    engine::resourceFiles().clearSearchPath();
    // With an error code the removal does not throw on a file system error; an exception leaving a
    // destructor would end the whole test program.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

void GameHarness::run(std::unique_ptr<engine::Scene> scene) {
    director().runWithScene(std::move(scene));
    director().step(0.0f);
}

void GameHarness::stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) director().step(static_cast<float>(kFrameSeconds));
}

void GameHarness::advance(double seconds) {
    // Rounding keeps 0.4 s at 24 frames even if the division comes out a hair below. Less than
    // half a frame, such as 0.005 s, steps nothing.
    stepFrames(static_cast<int>(std::lround(seconds / kFrameSeconds)));
}

void GameHarness::touchDown(float x, float y, int touchId) {
    director().getInputQueue().pushTouch(engine::TouchPhase::Began, touchId, {x, y});
    stepFrames(1);
}

void GameHarness::touchMove(float x, float y, int touchId) {
    director().getInputQueue().pushTouch(engine::TouchPhase::Moved, touchId, {x, y});
    stepFrames(1);
}

void GameHarness::touchUp(float x, float y, int touchId) {
    director().getInputQueue().pushTouch(engine::TouchPhase::Ended, touchId, {x, y});
    stepFrames(1);
}

void GameHarness::tap(float x, float y, int touchId) {
    touchDown(x, y, touchId);
    touchUp(x, y, touchId);
}

// Takes two frames more than the moves, one for the touch down and one for the lift: 0.1 s gives 6
// moves and 8 frames.
void GameHarness::drag(float x1, float y1, float x2, float y2, double seconds, int touchId) {
    touchDown(x1, y1, touchId);
    // At least one move is made, so a drag of zero seconds still reaches its end point before the
    // lift.
    const int frames = std::max(1, static_cast<int>(std::lround(seconds / kFrameSeconds)));
    for (int frame = 1; frame <= frames; ++frame) {
        const float t = static_cast<float>(frame) / static_cast<float>(frames);
        touchMove(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t, touchId);
    }
    touchUp(x2, y2, touchId);
}

// Both events are queued before the single frame, so no frame passes with the key held.
void GameHarness::pressBack() {
    director().getInputQueue().pushKey(engine::KeyCode::Back, true);
    director().getInputQueue().pushKey(engine::KeyCode::Back, false);
    stepFrames(1);
}

engine::Vec2 GameHarness::windowPixel(engine::Vec2 worldPoint) const {
    return director().convertToUI(worldPoint);
}

// The bounding box is in the parent's space, so its centre is converted through the parent; a node
// without one is taken to be in world space.
engine::Vec2 GameHarness::windowPixelOf(const engine::Node& node) const {
    const engine::Rect box = node.getBoundingBox();
    const engine::Vec2 centre(box.getMidX(), box.getMidY());
    const engine::Node* parent = node.getParent();
    return windowPixel(parent ? parent->convertToWorldSpace(centre) : centre);
}

void GameHarness::tapNode(const engine::Node& node) {
    const engine::Vec2 pixel = windowPixelOf(node);
    tap(pixel.x, pixel.y);
}

void GameHarness::tapNodeWithTwoFingers(const engine::Node& node) {
    const engine::Vec2 pixel = windowPixelOf(node);
    // Both touches are queued before the frame is stepped. Two calls of tap() would lift the first
    // finger before the second one lands.
    for (int finger : {0, 1}) director().getInputQueue().pushTouch(engine::TouchPhase::Began, finger, pixel);
    stepFrames(1);
    for (int finger : {0, 1}) director().getInputQueue().pushTouch(engine::TouchPhase::Ended, finger, pixel);
    stepFrames(1);
}

void GameHarness::tapDots(tracing::GlyphSet set, int glyph, int lastDot) {
    // Dots count from 1 and are tapped in rising order; a lastDot of 0 taps nothing.
    for (int dot = 1; dot <= lastDot; ++dot) tapDot(set, glyph, dot);
}

// The running screen is looked up again for each dot, so if a tap leads to another kind of screen,
// the next dot fails the test instead of tapping there. The cast also gives null when no screen
// runs.
void GameHarness::tapDot(tracing::GlyphSet set, int glyph, int dot) {
    const auto* tracingScreen = dynamic_cast<const TracingScreen*>(screen());
    if (!tracingScreen) {
        ADD_FAILURE() << "no tracing screen runs";
        return;
    }
    // The dot goes from the glyph's layout to a world point by way of the screen, then to a window
    // pixel.
    const engine::Vec2 pixel = windowPixel(tracingScreen->windowPointOf(tracing::dotPoint(set, glyph, dot)));
    tap(pixel.x, pixel.y);
}

engine::Scene* GameHarness::scene() const {
    return director().getCurrentScene();
}

engine::Node* GameHarness::screen() const {
    engine::Scene* current = scene();
    if (!current || current->getChildrenCount() == 0) return nullptr;
    return current->getChildren().front();
}

std::string GameHarness::screenName() const {
    const engine::Node* running = screen();
    return running ? engine::typeName(*running) : std::string();
}

engine::Size GameHarness::windowSize() const {
    return director().getWinSize();
}

std::vector<engine::Node*> GameHarness::findAll(
    const std::function<bool(const engine::Node&)>& wanted) const {
    std::vector<engine::Node*> found;
    if (engine::Scene* current = scene()) collect(*current, wanted, found);
    return found;
}

std::vector<engine::Node*> GameHarness::findByTag(int tag) const {
    return findAll([tag](const engine::Node& node) { return node.getTag() == tag; });
}

// Compares whole names, so a node of a derived class is not found under its base's name.
std::vector<engine::Node*> GameHarness::findByType(std::string_view className) const {
    return findAll([className](const engine::Node& node) { return engine::typeName(node) == className; });
}

std::vector<engine::Sprite*> GameHarness::findByTexture(std::string_view fileName) const {
    std::vector<engine::Sprite*> sprites;
    for (engine::Node* node : findAll([fileName](const engine::Node& candidate) {
             const auto* sprite = dynamic_cast<const engine::Sprite*>(&candidate);
             return sprite && sprite->getTextureFileName() == fileName;
         })) {
        // The cast needs no check because the filter above has accepted only sprites.
        sprites.push_back(static_cast<engine::Sprite*>(node));
    }
    return sprites;
}

engine::Sprite* GameHarness::spriteWithTexture(std::string_view fileName) const {
    const std::vector<engine::Sprite*> sprites = findByTexture(fileName);
    return sprites.empty() ? nullptr : sprites.front();
}

void GameHarness::reopenStore() {
    engine::openSharedStore(storePath);
}

// The new path is remembered, so a later reopenStore() opens this file. The harness's own folder
// stays the same, and the destructor removes only that, so a store kept elsewhere outlives the
// harness.
void GameHarness::useStore(const std::filesystem::path& file) {
    storePath = file;
    engine::openSharedStore(storePath);
}

void GameHarness::resetSharedState() {
    resetGameState();
}

}  // namespace game
