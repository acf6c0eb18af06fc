#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "app/game_screen.h"
#include "engine/core/geometry.h"
#include "engine/core/sprite.h"
#include "tracing/data/design_point.h"
#include "tracing/data/stroke_tables.h"
#include "tracing/tracing_set.h"

namespace game {

// The tracing game: a glyph shown as an outline, covered by numbered dots that the child touches
// in order with a finger. A taken dot comes out in colour in front of the background; the dot
// that ends a stroke shows the next stroke's guide (and, on the letter screens, sends the guide
// hand along it). When the last dot is taken a word of praise plays and, a second later, the
// level complete screen drops in.
//
// One implementation for the three games; a TracingSet says which glyphs, pictures and hand. The glyph is
// whichNumber, read when the screen is built.
class TracingScreen : public GameScreen {
  public:
    int playedActivity() const override { return tracingSet.activityCode; }
    static constexpr int kMaxDots = 100;

    // The pictures the screen of this set shows for the glyph (wrapped into the set as the
    // screen wraps whichNumber): what it loads before it builds, and what is loaded ahead of it.
    static std::vector<std::string> picturesOf(const TracingSet& set, int glyph);

    // Timer callback: the drawing sound may play again.
    void MoveSound();

    // The glyph being traced (whichNumber, wrapped into the set).
    int getGlyph() const { return glyph; }
    // The number of the dot that must be touched next; dot count + 1 once the glyph is complete.
    int getNextDot() const { return nextDot; }
    bool isComplete() const { return isDone; }
    // Fingers that went down on this glyph and lifted without taking a dot on the way.
    int getUnsteadyLifts() const { return unsteadyLifts; }
    const TracingSet& getTracingSet() const { return tracingSet; }
    // Where a point of the glyph's stored frame (a guide path point, a dot's place) lies on this
    // screen: on the glyph's pictures, at every window shape.
    engine::Vec2 windowPointOf(tracing::DesignPoint stored) const;
    // The dots from the one due next to the end of its stroke.
    std::vector<std::vector<engine::Vec2>> solvingMoves() const override;

  protected:
    explicit TracingScreen(const TracingSet& set) : tracingSet(set) {}

  private:
    std::string_view analyticsName() const override { return tracingSet.analyticsName; }
    bool buildLayout() override;
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

    void chooseGlyph();
    void loadPictures();
    void buildOutline();
    void buildGuidePaths();
    void buildGuideHand();
    void buildDots();
    void buildStrokes();
    engine::Sprite* addGlyphPicture(const std::string& fileName, int zOrder);

    // Stops the hand's loop and starts it again along stroke `stroke` (1-based).
    void startGuideLoop(int stroke);
    // Takes the due dots that a finger's stretch from one point to the next passes over, in order
    // (screen coordinates); a stretch of no length takes those under the point.
    void takeDotsAlong(engine::Vec2 from, engine::Vec2 to);
    void onDotTaken(int dot);
    // The dot comes out in colour and the stroke it ends hands over to the next one.
    void showDotTaken(int dot);
    void resumeFrom(const ScreenBase& previous) override;
    // The finger took a dot since it went down (or did not, yet).
    void noteFinger(int touchId, bool tookDot);
    void completeIfAllTaken();

    int dotCount() const { return tracing::dotCount(tracingSet.glyphs, glyph); }
    int breakAt(int k) const { return tracing::breakAt(tracingSet.glyphs, glyph, k); }

    const TracingSet& tracingSet;
    int glyph = 1;

    engine::Sprite* outlineSprite = nullptr;
    engine::Sprite* handSprite = nullptr;
    std::array<engine::Sprite*, kMaxDots> dotSprites{};
    // Entry k - 1 is stroke k; only the first tracingSet.strokeSlots entries are ever used.
    std::array<engine::Sprite*, tracing::kMaxNumberStrokes> strokeSprites{};
    int nextDot = 0;
    bool isDone = false;
    bool isDrawSoundPlaying = false;
    // The fingers down on the glyph that have taken no dot yet, by touch id.
    std::vector<int> fingersWithoutDot;
    int unsteadyLifts = 0;
    // The hand's path along each stroke of a letter, in window coordinates; empty on numbers.
    std::array<std::vector<engine::Vec2>, tracing::kMaxLetterStrokes> strokePaths;
};

}  // namespace game
