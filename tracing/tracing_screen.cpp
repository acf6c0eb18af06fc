#include "tracing/tracing_screen.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "app/game_state.h"
#include "app/popup_tags.h"
#include "app/progress_store.h"
#include "engine/actions/cardinal_spline.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/director.h"
#include "engine/trace/log.h"
#include "toolkit/design_placement.h"
#include "toolkit/design_scaling.h"
#include "toolkit/feedback.h"
#include "toolkit/file_names.h"
#include "toolkit/layout.h"
#include "toolkit/pixel_collision.h"
#include "tracing/data/dot_layout.h"
#include "tracing/data/glyph_placement.h"
#include "tracing/data/hand_picture.h"

namespace game {

namespace {

constexpr int kHandZ = 20;
constexpr int kWaitingDotZ = -1;  // behind the background: unseen until taken
constexpr int kTakenDotZ = 1;     // in front of the background, outline and strokes
// The guide of the stroke that is due shares the taken dots' layer, where what arrives later is
// drawn over what came before.
constexpr int kDueStrokeZ = kTakenDotZ;
constexpr std::size_t kGuidePathCapacity = 250;
constexpr const char* kDotSound = "draw.mp3";
constexpr float kGuideFadeSeconds = 0.1f;
constexpr float kGuideMoveSeconds = 2.0f;
constexpr float kGuideTension = 1.0f;  // straight from point to point
constexpr float kDrawSoundGap = 0.34f;

// Where the number screen keeps its hand: far outside the window, so that it is never seen.
constexpr double kHiddenHandX = 1000000.0;

engine::Vec2 toVec2(tracing::DesignPoint point) {
    return {point.x, point.y};
}

tracing::GlyphPlacement placementIn(tracing::GlyphSet set) {
    const engine::Size window = engine::Director::getInstance().getWinSize();
    return {set, {window.width, window.height}};
}

// The glyph index into the set: whichNumber, wrapped into 1 .. glyph count the way the next
// button of the level complete screen wraps the last glyph to the first.
int wrapIntoSet(tracing::GlyphSet set, int index) {
    const long long count = tracing::glyphCount(set);
    return static_cast<int>(((index - 1LL) % count + count) % count + 1);
}

}  // namespace

bool TracingScreen::buildLayout() {
    chooseGlyph();
    whichGame = tracingSet.activityCode;
    loadPictures();
    buildBackgroundAndCorners(tracingSet.background);
    buildOutline();
    if (tracingSet.guideHand) buildGuidePaths();
    buildGuideHand();
    buildDots();
    buildStrokes();
    nextDot = 1;
    // The chime of the first dot and the sounds of the end come while the child traces: decoded
    // ahead, not in the frames of the dot and of the last dot.
    engine::audioEngine().prepareEffects({kDotSound});
    PrepareGameEndSounds();
    return true;
}

// The number screen can be opened with a letter's index (21 to 26) still in whichNumber. The
// screen then traces the number it wraps to, and stores it, so that the level complete screen
// shows, says and advances from the glyph that was traced.
void TracingScreen::chooseGlyph() {
    glyph = wrapIntoSet(tracingSet.glyphs, whichNumber);
    if (glyph != whichNumber) {
        engine::log("%.*s: glyph %d is outside the set, tracing %d instead",
                    static_cast<int>(tracingSet.analyticsName.size()), tracingSet.analyticsName.data(),
                    whichNumber, glyph);
        whichNumber = glyph;
    }
}

std::vector<std::string> TracingScreen::picturesOf(const TracingSet& set, int glyph) {
    glyph = wrapIntoSet(set.glyphs, glyph);
    std::vector<std::string> pictures = {set.background, "btn_settings.png", "btn_more_games.png", "hand.png",
                                         numberedFileName(set.outlinePattern, glyph)};
    for (int n = 1; n <= std::min(tracing::dotCount(set.glyphs, glyph), kMaxDots); ++n)
        pictures.push_back(numberedFileName(set.dotPattern, glyph, n));
    for (int k = 1; k <= std::min(tracing::strokes(set.glyphs, glyph), set.strokeSlots); ++k)
        pictures.push_back(numberedFileName(set.strokePattern, glyph, k));
    return pictures;
}

// The screen's pictures are loaded together, their files read side by side, before the sprites
// take them from the cache: most of a first visit's build is reading those files.
void TracingScreen::loadPictures() {
    engine::Director::getInstance().getTextureCache().addImages(picturesOf(tracingSet, glyph));
}

engine::Vec2 TracingScreen::windowPointOf(tracing::DesignPoint stored) const {
    return toVec2(placementIn(tracingSet.glyphs).toWindow(stored));
}

engine::Sprite* TracingScreen::addGlyphPicture(const std::string& fileName, int zOrder) {
    std::unique_ptr<engine::Sprite> picture = engine::Sprite::create(fileName);
    if (!picture) return nullptr;
    const tracing::GlyphPlacement placement = placementIn(tracingSet.glyphs);
    picture->setPosition(toVec2(placement.pictureCentre()));
    picture->setScale(placement.scale());
    return addChild(std::move(picture), zOrder);
}

void TracingScreen::buildOutline() {
    outlineSprite = addGlyphPicture(numberedFileName(tracingSet.outlinePattern, glyph), 0);
}

void TracingScreen::buildGuidePaths() {
    const engine::Size window = engine::Director::getInstance().getWinSize();
    const auto paths = tracing::buildGuidePaths(tracingSet.glyphs, glyph, {window.width, window.height});
    for (std::size_t k = 0; k < paths.size(); ++k) {
        strokePaths[k].reserve(kGuidePathCapacity);
        std::transform(paths[k].begin(), paths[k].end(), std::back_inserter(strokePaths[k]), toVec2);
    }
}

void TracingScreen::buildGuideHand() {
    const engine::Vec2 place = tracingSet.guideHand ? designPoint(10, 10) : designPoint(kHiddenHandX, 10);
    handSprite = createSprite(this, "hand.png", place, 0, kHandZ);
    if (!handSprite) return;
    const engine::Size picture = handSprite->getContentSize();
    if (picture.width > 0.0f && picture.height > 0.0f) {
        handSprite->setAnchorPoint(
            {tracing::kHandFingertipX / picture.width, 1.0f - tracing::kHandFingertipY / picture.height});
    }
    handSprite->setScale(designScale());
    if (tracingSet.guideHand) startGuideLoop(1);
}

void TracingScreen::buildDots() {
    const int dots = std::min(dotCount(), kMaxDots);
    for (int n = 1; n <= dots; ++n) {
        dotSprites[n - 1] = addGlyphPicture(numberedFileName(tracingSet.dotPattern, glyph, n), kWaitingDotZ);
    }
}

void TracingScreen::buildStrokes() {
    const int strokes = std::min(tracing::strokes(tracingSet.glyphs, glyph), tracingSet.strokeSlots);
    for (int k = 1; k <= strokes; ++k) {
        engine::Sprite* stroke = addGlyphPicture(numberedFileName(tracingSet.strokePattern, glyph, k), 0);
        if (stroke && tracingSet.guideHand && k >= 2) stroke->setVisible(false);
        strokeSprites[k - 1] = stroke;
    }
}

// Each round starts unseen on the stroke's first point and fades in there: the hand is never seen
// where a stroke ends before it starts again, which would point the wrong way.
void TracingScreen::startGuideLoop(int stroke) {
    if (!handSprite) return;
    handSprite->stopAllActions();
    if (stroke < 1 || stroke > static_cast<int>(strokePaths.size())) return;
    const std::vector<engine::Vec2>& path = strokePaths[static_cast<std::size_t>(stroke - 1)];
    if (path.empty()) return;  // a stroke without a path: the hand rests
    handSprite->setOpacity(0);
    handSprite->setPosition(path.front());
    auto loop = engine::Sequence::create(
        engine::Place::create(path.front()), engine::FadeIn::create(kGuideFadeSeconds),
        engine::CardinalSplineTo::create(kGuideMoveSeconds, path, kGuideTension),
        engine::FadeOut::create(kGuideFadeSeconds));
    if (!loop) return;
    handSprite->runAction(engine::RepeatForever::create(std::move(loop)));
}

bool TracingScreen::onTouchBegan(const engine::Touch& touch) {
    if (isPopupShown()) return true;
    if (isDone) {
        // The level complete screen is a second away: the settings button answers the finger and
        // opens nothing, as on the boards.
        if (isButtonHit(settingsButton, touchLocation)) playButtonFeedback(settingsButton);
        return true;
    }
    // The buttons and the dots are all tested: a touch on the settings button that also lies
    // on the next dot opens the panel and takes the dot.
    const bool onButton = handleCornerButtons();
    const int due = nextDot;
    takeDotsAlong(touchLocation, touchLocation);
    // A finger on a button came for the button, not for the glyph.
    if (!onButton || nextDot != due) noteFinger(touch.getId(), nextDot != due);
    completeIfAllTaken();
    return true;
}

// Any finger may take the due dot; each one's stretch runs from where that finger was.
void TracingScreen::onTouchMoved(const engine::Touch& touch) {
    if (isDone || isSettingsOpen()) return;
    const int due = nextDot;
    takeDotsAlong(toScreenPoint(touch.getPreviousLocationInView()), touchLocation);
    if (nextDot != due) noteFinger(touch.getId(), true);
    completeIfAllTaken();
}

void TracingScreen::onTouchEnded(const engine::Touch& touch) {
    if (isDone || isSettingsOpen()) return;
    isDrawSoundPlaying = false;
    const auto finger = std::ranges::find(fingersWithoutDot, touch.getId());
    if (finger == fingersWithoutDot.end()) return;
    fingersWithoutDot.erase(finger);
    ++unsteadyLifts;
}

void TracingScreen::noteFinger(int touchId, bool tookDot) {
    const auto finger = std::ranges::find(fingersWithoutDot, touchId);
    if (tookDot && finger != fingersWithoutDot.end()) fingersWithoutDot.erase(finger);
    if (!tookDot && finger == fingersWithoutDot.end()) fingersWithoutDot.push_back(touchId);
}

// Only the dot that is due is ever tested. A quick finger moves farther between two events
// than a dot is long, so the whole stretch it went along is tested, not only where it is now.
// Each dot taken is where the stretch goes on from: the dot after it is tested from that point,
// so the dots under the finger are taken in the order the stretch meets them, and a dot the
// stretch met before the one due is not taken.
void TracingScreen::takeDotsAlong(engine::Vec2 from, engine::Vec2 to) {
    while (nextDot >= 1 && nextDot <= std::min(dotCount(), kMaxDots)) {
        engine::Sprite* dot = dotSprites[static_cast<std::size_t>(nextDot - 1)];
        if (!dot) return;
        const std::optional<engine::Vec2> taken = PixelCollision::getInstance()->firstHitAlong(dot, from, to);
        if (!taken) return;
        from = *taken;
        onDotTaken(nextDot);
    }
}

void TracingScreen::onDotTaken(int dot) {
    if (!isDrawSoundPlaying) {
        isDrawSoundPlaying = true;
        engine::audioEngine().playEffect(kDotSound, 1.0f, 0.0f, 1.0f);
        scheduleOnce([this](float) { MoveSound(); }, kDrawSoundGap, "MoveSound");
    }
    showDotTaken(dot);
    engine::log("%d", nextDot);
}

void TracingScreen::showDotTaken(int dot) {
    dotSprites[static_cast<std::size_t>(dot - 1)]->setLocalZOrder(kTakenDotZ);
    nextDot = dot + 1;
    for (int k = 1; k < tracingSet.strokeSlots; ++k) {
        engine::Sprite* nextStroke = strokeSprites[static_cast<std::size_t>(k)];
        if (!nextStroke || dot != breakAt(k - 1)) continue;
        nextStroke->setVisible(true);
        // Drawn over the dots taken so far and under those still to come: where the next stroke
        // starts on, runs along or ends on a stroke already coloured, its guide stays whole.
        nextStroke->setLocalZOrder(kDueStrokeZ);
        if (tracingSet.guideHand) {
            startGuideLoop(k + 1);
        } else if (handSprite) {
            handSprite->stopAllActions();
        }
    }
}

void TracingScreen::completeIfAllTaken() {
    if (nextDot - 1 != dotCount()) return;
    PlayPraise();
    isDone = true;
    game::sharedProgress().recordGlyph(tracingSet.glyphs, glyph, unsteadyLifts);
    scheduleGameDone();
}

void TracingScreen::MoveSound() {
    isDrawSoundPlaying = false;
}

// The dots taken so far are shown taken again, without their sounds; a glyph that was complete
// still gets its level complete screen.
void TracingScreen::resumeFrom(const ScreenBase& previous) {
    const auto* before = dynamic_cast<const TracingScreen*>(&previous);
    if (!before || before->glyph != glyph) return;
    for (int dot = 1; dot < before->nextDot && dot <= std::min(dotCount(), kMaxDots); ++dot) {
        if (dotSprites[static_cast<std::size_t>(dot - 1)]) showDotTaken(dot);
    }
    isDone = before->isDone;
    unsteadyLifts = before->unsteadyLifts;
    resumeFrameFrom(previous);
}

std::vector<std::vector<engine::Vec2>> TracingScreen::solvingMoves() const {
    const tracing::GlyphSet set = tracingSet.glyphs;
    const int stroke = tracing::strokeOfDot(set, glyph, nextDot);
    if (stroke == 0) return {};
    std::vector<engine::Vec2> path;
    for (int dot = nextDot; dot <= tracing::dotsOfStroke(set, glyph, stroke).last; ++dot)
        path.push_back(windowPointOf(tracing::dotPoint(set, glyph, dot)));
    return {std::move(path)};
}

}  // namespace game
