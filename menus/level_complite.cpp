/*
 * Builds the screen shown over a finished game and leads on from it. buildLayout looks up
 * whichGame once and keeps the row in activity, which then decides the board and where each button
 * leads. A tracing activity gets the glyph board, with picture, caption and speech; anything else,
 * an unknown code included, gets the plain board. Buttons a board lacks stay null, which the hit
 * test takes as a miss. picturesToShow makes the same choices without building anything, so a
 * change to either board must be made there too.
 */
#include "menus/level_complite.h"

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "app/game_state.h"
#include "app/navigation.h"
#include "app/popup_tags.h"
#include "app/screen_table.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/director.h"
#include "engine/text/bitmap_font_label.h"
#include "engine/trace/log.h"
#include "toolkit/design_scaling.h"
#include "toolkit/feedback.h"
#include "toolkit/file_names.h"
#include "toolkit/layout.h"
#include "toolkit/sound_action.h"
#include "tracing/data/voice_slots.h"

namespace game {

namespace {

using tracing::kLetterCount;
using tracing::kNumberCount;

// Captions by glyph set (capital letters, small letters, numbers) and glyph.
constexpr std::array<std::string_view, kLetterCount> kCapitalCaptions{
    "A for Apple",  "B for Ball",  "C for Cat",       "D for Dog",     "E for Elephant", "F for Fish",
    "G for Grapes", "H for Hen",   "I for Ice cream", "J for Jug",     "K for Kite",     "L for Lion",
    "M for Monkey", "N for Nest",  "O for Orange",    "P for Peacock", "Q for Queen",    "R for Rabbit",
    "S for Ship",   "T for Tiger", "U for Umbrella",  "V for Van",     "W for Watch",    "X for Xylophone",
    "Y for Yak",    "Z for Zebra"};
constexpr std::array<std::string_view, kLetterCount> kSmallCaptions{
    "a for Apple",  "b for Ball",  "c for Cat",       "d for Dog",     "e for Elephant", "f for Fish",
    "g for Grapes", "h for Hen",   "i for Ice cream", "j for Jug",     "k for Kite",     "l for Lion",
    "m for Monkey", "n for Nest",  "o for Orange",    "p for Peacock", "q for Queen",    "r for Rabbit",
    "s for Ship",   "t for Tiger", "u for Umbrella",  "v for Van",     "w for Watch",    "x for Xylophone",
    "y for Yak",    "z for Zebra"};
// One text for each number is needed: std::array would accept a shorter list and leave the last
// captions empty.
constexpr std::array<std::string_view, kNumberCount> kNumberCaptions{
    "One",     "Two",     "Three",     "Four",     "Five",     "Six",      "Seven",
    "Eight",   "Nine",    "Ten",       "Eleven",   "Twelve",   "Thirteen", "Fourteen",
    "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Nineteen", "Twenty"};

constexpr float kSlideSeconds = 0.5f;
constexpr float kStartHeight = 900.0f;
// Longer than the slide of 0.5 s, so the board is at rest before the first word.
constexpr float kSpeechDelay = 2.0f;
constexpr float kPressSeconds = 0.3f;
constexpr float kPressScale = 1.2f;
constexpr const char* kCaptionFont = "font.fnt";
constexpr float kCaptionFontSize = 50.0f;

// A button's picture and its place in the board's own coordinates, so that scaling the board
// carries the button along.
struct BoardPlace {
    const char* picture;
    float x;
    float y;
};

constexpr const char* kBackgroundPicture = "level_completed_bg.png";
constexpr const char* kGlyphBoardPicture = "level_completed_popUp.png";
constexpr const char* kPlainBoardPicture = "level_completed_popup_Matching.png";

// Button places in board points.
constexpr BoardPlace kGlyphBoardRetry{"btn_retry.png", 77.5f, 94.5f};
constexpr BoardPlace kGlyphBoardHome{"btn_home.png", 177.0f, 94.5f};
constexpr BoardPlace kGlyphBoardLevel{"btn_level.png", 277.0f, 94.5f};
constexpr BoardPlace kGlyphBoardNext{"btn_next.png", 377.0f, 94.5f};
constexpr BoardPlace kPlainBoardHome{"btn_home.png", 92.5f, 142.5f};
constexpr BoardPlace kPlainBoardLevel{"btn_level.png", 228.0f, 142.5f};
constexpr BoardPlace kPlainBoardNext{"btn_next.png", 364.0f, 142.5f};
// These lists serve picturesToShow alone; the build methods add each button by name. A new button
// belongs in both.
constexpr std::array kGlyphBoardButtons{&kGlyphBoardRetry, &kGlyphBoardHome, &kGlyphBoardLevel,
                                        &kGlyphBoardNext};
constexpr std::array kPlainBoardButtons{&kPlainBoardHome, &kPlainBoardLevel, &kPlainBoardNext};
constexpr engine::Vec2 kPicturePlace{225.0f, 365.0f};
constexpr engine::Vec2 kCaptionPlace{223.75f, 211.3f};

// False for a null activity, so callers may dereference it once this has returned true.
bool isTracing(const Activity* activity) {
    return activity && activity->kind == ActivityKind::tracing;
}

// For capitals this accepts 1 to 26. It must hold before captionOf or speakGlyph is used, as both
// index tables with glyph - 1.
bool namesAGlyphOf(const Activity& activity, int glyph) {
    return glyph >= 1 && glyph <= tracing::glyphCount(activity.glyphs);
}

// The word picture of a tracing activity's glyph: an animal for a letter, objects for a number.
std::string wordPictureOf(const Activity& activity, int glyph) {
    // Capital and small letters share their pictures: the third letter of either set has
    // animal_3.png.
    return numberedFileName(
        activity.glyphs != tracing::GlyphSet::number ? "animal_%d.png" : "machNumber_%d.png", glyph);
}

// The glyph must lie within its set, as there is no check here: 0 would wrap round to a huge
// index.
std::string_view captionOf(tracing::GlyphSet glyphs, int glyph) {
    const auto index = static_cast<std::size_t>(glyph - 1);
    switch (glyphs) {
        case tracing::GlyphSet::capital:
            return kCapitalCaptions[index];
        case tracing::GlyphSet::small:
            return kSmallCaptions[index];
        case tracing::GlyphSet::number:
            // Numbers leave the switch for the return below it, which gives the function a result
            // on every path.
            break;
    }
    return kNumberCaptions[index];
}

engine::Sprite* addToBoard(engine::Sprite* board, const BoardPlace& place) {
    return createSprite(board, place.picture, engine::Vec2(place.x, place.y), 0, 0);
}

void runPressAnimation(engine::Node* button) {
    button->runAction(engine::Sequence::create(engine::ScaleTo::create(kPressSeconds, kPressScale),
                                               engine::ScaleTo::create(kPressSeconds, 1.0f)));
}

}  // namespace

std::vector<std::string> LevelComplite::picturesToShow() {
    std::vector<std::string> pictures{kBackgroundPicture};
    const Activity* activity = findActivity(whichGame);
    const bool glyphBoard = isTracing(activity);
    pictures.emplace_back(glyphBoard ? kGlyphBoardPicture : kPlainBoardPicture);
    // The same test as in buildGlyphBoard, so a word picture and caption font are listed exactly
    // when that board would use them.
    if (glyphBoard && namesAGlyphOf(*activity, whichNumber)) {
        pictures.push_back(wordPictureOf(*activity, whichNumber));
        // The caption's font pages: the first caption of a run would decode them in the frame the
        // screen drops in.
        for (std::string& page : engine::BitmapFontLabel::picturesOf(kCaptionFont))
            pictures.push_back(std::move(page));
    }
    // The two lists differ in length and so in type; the explicit span gives both branches a
    // common one.
    const std::span<const BoardPlace* const> buttons =
        glyphBoard ? std::span<const BoardPlace* const>(kGlyphBoardButtons) : kPlainBoardButtons;
    for (const BoardPlace* button : buttons) pictures.emplace_back(button->picture);
    return pictures;
}

LevelComplite* LevelComplite::showOn(engine::Node& gameScreen) {
    std::unique_ptr<LevelComplite> screen = create();
    if (!screen) {
        engine::logText("LevelComplite: the level complete screen could not be built");
        return nullptr;
    }
    // The game screen takes ownership here; the pointer returned to the caller does not own the
    // screen.
    LevelComplite* shown = gameScreen.addChild(std::move(screen), kPopupZOrder, kLevelCompleteTag);
    // The start place is set before the move begins, since MoveTo runs from wherever the node then
    // is.
    shown->setPosition(0.0f, kStartHeight);
    shown->runAction(engine::EaseBackOut::create(engine::MoveTo::create(kSlideSeconds, engine::Vec2::ZERO)));
    return shown;
}

bool LevelComplite::buildLayout() {
    PlayVictory();
    // A null result does not stop the build: the plain board appears and its buttons make their
    // sound without leaving.
    activity = findActivity(whichGame);
    if (!activity)
        engine::log("LevelComplite: activity code %d is unknown; the buttons lead nowhere", whichGame);

    if (engine::Sprite* background = createSprite(this, kBackgroundPicture, designPoint(512, 384), 0, 0)) {
        // The background is stretched separately in width and height to fill the window, while the
        // boards take a single scale and keep their proportions.
        const engine::Vec2 stretch = stretchScale();
        background->setScale(stretch.x, stretch.y);
    }
    if (isTracing(activity)) {
        buildGlyphBoard();
        // The next button's glyph, as onNext will choose it.
        const int count = tracing::glyphCount(activity->glyphs);
        // After capital 7 this prepares 8, after 26 it prepares 1. The rule must stay the same as
        // in onNext, or the wrong pictures are read. whichNumber itself does not change until the
        // button is pressed.
        screenTable().loadAhead(activity->screen, whichNumber >= count ? 1 : whichNumber + 1);
    } else {
        buildPlainBoard();
    }
    return true;
}

void LevelComplite::buildGlyphBoard() {
    board = createSprite(this, kGlyphBoardPicture, designPoint(512, 384), 0, 0);
    // Without a board the button pointers stay null, so no touch can hit them.
    if (!board) return;
    board->setScale(designScale());

    // A number outside the set leaves glyph at 0 and skips picture, speech and caption, but the
    // buttons below are still added, so the child can go on.
    if (namesAGlyphOf(*activity, whichNumber)) {
        glyph = whichNumber;
        picture = createSprite(board, wordPictureOf(*activity, glyph), kPicturePlace, 0, 0);
        // glyph must be set by now, as the speech takes its file names and slot from it.
        speakGlyph();
        caption = createLabelWithBMFont(board, std::string(captionOf(activity->glyphs, glyph)), kCaptionFont,
                                        kCaptionPlace.x, kCaptionPlace.y, kCaptionFontSize, 0);
    } else {
        engine::log("LevelComplite: glyph %d is outside the set of activity %d; nothing to show or say",
                    whichNumber, whichGame);
    }
    retryButton = addToBoard(board, kGlyphBoardRetry);
    homeButton = addToBoard(board, kGlyphBoardHome);
    levelButton = addToBoard(board, kGlyphBoardLevel);
    nextButton = addToBoard(board, kGlyphBoardNext);
}

void LevelComplite::buildPlainBoard() {
    board = createSprite(this, kPlainBoardPicture, designPoint(512, 384), 0, 0);
    if (!board) return;
    board->setScale(designScale());
    // retryButton is left null here, so onRetry cannot be reached from this board.
    homeButton = addToBoard(board, kPlainBoardHome);
    levelButton = addToBoard(board, kPlainBoardLevel);
    nextButton = addToBoard(board, kPlainBoardNext);
}

// The words start 2 s after the screen appears; each clip is cut when its slot is over and the
// next starts then.
void LevelComplite::speakGlyph() {
    const auto index = static_cast<std::size_t>(glyph - 1);
    std::vector<std::pair<std::string, float>> words;
    if (activity->glyphs != tracing::GlyphSet::number) {
        // Letter 1 is said as sound_1_1.mp3, for.mp3 and sound_2_1.mp3. The name's slot depends on
        // the letter; the other two slots are the same for all letters.
        words = {{numberedFileName("sound_1_%d.mp3", glyph), tracing::kLetterNameSlots[index]},
                 {"for.mp3", tracing::kForSlot},
                 {numberedFileName("sound_2_%d.mp3", glyph), tracing::kWordSlot}};
    } else {
        words = {{numberedFileName("n_%d.mp3", glyph), tracing::kNumberNameSlot}};
    }
    // Decoded on a worker while the board drops in, not in the frames that say them.
    std::vector<std::string> files;
    files.reserve(words.size());
    // The names are copied, because the last loop moves them out of words; this loop has to come
    // before it.
    for (const auto& word : words) files.push_back(word.first);
    engine::audioEngine().prepareEffects(files);

    std::vector<std::unique_ptr<engine::FiniteTimeAction>> steps;
    // One more than the words, for the delay that goes first.
    steps.reserve(words.size() + 1);
    steps.push_back(engine::DelayTime::create(kSpeechDelay));
    for (auto& [file, slot] : words) steps.push_back(SoundAction::create(std::move(file), slot));
    runAction(engine::Sequence::create(std::move(steps)));
}

bool LevelComplite::isButtonHit(const engine::Sprite* button) const {
    // A null button is one that this board does not have or that could not be made.
    if (!button || !board) return false;
    // The button's box is measured in the board's coordinates, so the touch is brought there
    // first, which undoes the board's place and scale.
    const engine::Vec2 onBoard = board->getParentToNodeTransform().apply(touchLocation);
    return button->getBoundingBox().containsPoint(onBoard);
}

// The four tests are independent: each runs on every touch.
bool LevelComplite::onTouchBegan(const engine::Touch&) {
    if (isButtonHit(nextButton)) onNext();
    if (isButtonHit(homeButton)) {
        TapSound();
        // homeScene and levelScene dereference activity without a test, so the check must be made
        // here.
        if (activity) fadeToScene(homeScene());
    }
    if (isButtonHit(levelButton)) {
        TapSound();
        if (activity) fadeToScene(levelScene());
    }
    if (isButtonHit(retryButton)) onRetry();
    return true;
}

void LevelComplite::onNext() {
    runPressAnimation(nextButton);
    TapSound();
    if (!activity) return;
    // After the last letter or number the course starts again at the first.
    if (activity->kind == ActivityKind::tracing) {
        // Capital 5 leads to 6, and 26 back to 1. The change comes before the fade, because the
        // tracing screen takes its glyph from whichNumber.
        whichNumber = whichNumber >= tracing::glyphCount(activity->glyphs) ? 1 : whichNumber + 1;
    }
    // For a board game this opens the same game again, with whichNumber untouched.
    fadeToScene(activity->screen);
}

// Home: the activity menu after tracing, the choice of letters and numbers after a board game.
SceneFactory LevelComplite::homeScene() const {
    // After capital tracing this is the menu that lists the tracing; after a matching game it is
    // one level further up.
    return activity->kind == ActivityKind::tracing ? menuScene(activity->menu) : screenTable().categoryMenu;
}

// Level: the picker after tracing, the activity menu after a board game.
SceneFactory LevelComplite::levelScene() const {
    return activity->kind == ActivityKind::tracing ? activity->picker : menuScene(activity->menu);
}

void LevelComplite::onRetry() {
    runPressAnimation(retryButton);
    // whichNumber stays as it is, so the same glyph is traced again.
    TapSound();
    // Only the tracing games' board has the button.
    if (activity && activity->kind == ActivityKind::tracing) fadeToScene(activity->screen);
}

}  // namespace game
