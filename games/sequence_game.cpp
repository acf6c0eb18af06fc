#include "games/sequence_game.h"

#include <algorithm>
#include <numeric>
#include <span>
#include <vector>

#include "app/design_scaling.h"
#include "app/game_state.h"
#include "app/persistent_keys.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/random/random.h"
#include "toolkit/feedback.h"
#include "toolkit/layout.h"
#include "tracing/file_names.h"

namespace game {

namespace {

// What differs between the run of letters and the run of numbers.
struct RunKind {
    int lastStart;    // the run starts at 1 to this, so that it never reaches the last value
    int optionRange;  // the other two options are drawn from 1 to this
    const char* picture;
    const char* voice;  // the spoken name of a value
};

constexpr RunKind kLetterRun{22, 26, "capital_%d.png", "sound_1_%d.mp3"};
constexpr RunKind kNumberRun{16, 20, "machNumber_%d.png", "n_%d.mp3"};

const RunKind& runKind(bool numbers) {
    return numbers ? kNumberRun : kLetterRun;
}

constexpr float kDriveInSeconds = 4.0f;
constexpr float kHintDelay = 4.1f;

struct Wheel {
    const char* picture;
    engine::Vec2 place;  // train points
    float turn;          // degrees; negative turns counter-clockwise, rolling to the left
};

constexpr float kFrontWheelTurn = -2304.0f;
constexpr float kWagonWheelTurn = -2730.0f;
constexpr std::array<Wheel, 12> kWheels{{
    {"wheel_1.png", {106.5f, 20.5f}, kFrontWheelTurn},
    {"wheel_1.png", {160.5f, 20.5f}, kFrontWheelTurn},
    {"wheel_1.png", {216.5f, 20.5f}, kFrontWheelTurn},
    {"wheel_1.png", {271.5f, 20.5f}, kFrontWheelTurn},
    {"wheel_2.png", {410.5f, 14.5f}, kWagonWheelTurn},
    {"wheel_2.png", {473.5f, 14.5f}, kWagonWheelTurn},
    {"wheel_2.png", {580.5f, 14.5f}, kWagonWheelTurn},
    {"wheel_2.png", {643.5f, 14.5f}, kWagonWheelTurn},
    {"wheel_2.png", {750.5f, 14.5f}, kWagonWheelTurn},
    {"wheel_2.png", {814.5f, 14.5f}, kWagonWheelTurn},
    {"wheel_2.png", {922.5f, 14.5f}, kWagonWheelTurn},
    {"wheel_2.png", {985.5f, 14.5f}, kWagonWheelTurn},
}};

struct Platform {
    const char* picture;
    engine::Vec2 place;  // train points
};

// Made after the wheels, so that they cover the wheels' upper halves.
constexpr std::array<Platform, 6> kPlatforms{{
    {"plat.png", {135.0f, 21.0f}},
    {"plat.png", {242.0f, 21.0f}},
    {"plat_2.png", {442.5f, 16.0f}},
    {"plat_2.png", {612.5f, 16.0f}},
    {"plat_2.png", {782.5f, 16.0f}},
    {"plat_2.png", {953.5f, 16.0f}},
}};

constexpr engine::Vec2 kChimney{109.5f, 229.0f};  // train points
// Wagon items stand on their wagons: train points of their bottom centres.
constexpr float kWagonItemY = 229.0f - 142.0f;
constexpr std::array<float, SequenceGame::kWagons> kWagonItemX{446.0f, 617.0f, 786.0f, 956.0f};
constexpr float kWagonItemScale = 0.65f;

// Option places as design points.
constexpr std::array<engine::Vec2, SequenceGame::kOptions> kOptionPlaces{
    {{189.5f, 768.0f - 554.0f}, {444.5f, 768.0f - 604.0f}, {750.5f, 768.0f - 569.0f}}};
constexpr double kOptionScale = 0.6;
constexpr double kCarriedScale = 0.7;

constexpr float kJumpSeconds = 0.3f;
constexpr float kLandingHeight = 30.0f;
constexpr float kJumpBackHeight = 100.0f;
constexpr float kHintMoveSeconds = 1.0f;
constexpr float kHintFadeSeconds = 0.1f;

}  // namespace

bool SequenceGame::playsNumbers() const {
    return whichGame == kSequenceNumbers;
}

bool SequenceGame::buildLayout() {
    buildBackgroundAndCorners("sequence_game_bg.png");
    buildTrack();
    buildTrain();
    chooseRun();
    buildWagonItems();
    chooseOptions();
    buildOptions();
    scheduleHintOnce();
    return true;
}

void SequenceGame::buildTrack() {
    if (engine::Sprite* track = createSprite(this, "train_pata.png", designPoint(512, 297), 0, 0)) {
        track->setScale(designScale());
    }
}

// The train starts one window width to the right of its place and drives in.
void SequenceGame::buildTrain() {
    train = createSprite(this, "train.png", designPoint(509, 417), 0, 0);
    if (!train) return;
    train->setScale(designScale());
    const float windowWidth = stretchScale().x * 1024.0f;
    train->setPositionX(train->getPositionX() + windowWidth);
    train->runAction(engine::MoveBy::create(kDriveInSeconds, {-windowWidth, 0.0f}));
    AddParticle(train, "trainSmak.plist", kChimney, false, false, 0);
    engine::audioEngine().playEffect("train_horn.mp3", 1.0f, 0.0f, 1.0f);
    buildWheelsAndPlatforms();
}

void SequenceGame::buildWheelsAndPlatforms() {
    for (const Wheel& wheel : kWheels) {
        if (engine::Sprite* sprite = createSprite(train, wheel.picture, wheel.place, 0, 0)) {
            sprite->runAction(engine::RotateBy::create(kDriveInSeconds, wheel.turn));
        }
    }
    for (const Platform& platform : kPlatforms) createSprite(train, platform.picture, platform.place, 0, 0);
}

void SequenceGame::chooseRun() {
    startValue = engine::randomInt(1, runKind(playsNumbers()).lastStart);
    missingValue = startValue + engine::randomInt(0, kWagons - 1);
}

engine::Sprite* SequenceGame::makeValuePicture(engine::Node* holder, int value, engine::Vec2 place) {
    return createSprite(holder, numberedFileName(runKind(playsNumbers()).picture, value), place, value, 0);
}

void SequenceGame::buildWagonItems() {
    if (!train) return;
    for (std::size_t i = 0; i < kWagons; ++i) {
        const int value = startValue + static_cast<int>(i);
        engine::Sprite* item = makeValuePicture(train, value, {kWagonItemX[i], kWagonItemY});
        if (!item) continue;
        item->setAnchorPoint({0.5f, 0.0f});
        item->setScale(kWagonItemScale);
        item->setVisible(value != missingValue);
        wagonItems[i] = item;
    }
}

// Two other values, distinct from the missing one and from each other (they may stand on the
// train), then the three in an order of their own.
void SequenceGame::chooseOptions() {
    std::vector<int> values(static_cast<std::size_t>(runKind(playsNumbers()).optionRange));
    std::iota(values.begin(), values.end(), 1);
    do {
        engine::shuffleUniformly(std::span<int>(values));
    } while (values[0] == missingValue || values[1] == missingValue);
    optionValues = {values[0], values[1], missingValue};
    engine::shuffleUniformly(std::span<int>(optionValues));
}

void SequenceGame::buildOptions() {
    for (std::size_t j = 0; j < kOptions; ++j) {
        homes[j] = designPoint(kOptionPlaces[j].x, kOptionPlaces[j].y);
        engine::Sprite* option = makeValuePicture(this, optionValues[j], homes[j]);
        if (option) option->setScale(designScaleTimes(kOptionScale));
        optionItems[j] = option;
    }
}

// The key is stored before the hint is shown: a child who leaves at once never sees it.
void SequenceGame::scheduleHintOnce() {
    if (readKey(kSequenceHintShownKey)) return;
    writeKey(kSequenceHintShownKey, true);
    scheduleOnce([this](float) { startHint(); }, kHintDelay, "startHint");
}

void SequenceGame::startHint() {
    if (solved) return;
    std::size_t picture = kOptions;
    for (std::size_t j = 0; j < kOptions; ++j) {
        if (optionItems[j] && optionItems[j]->getTag() == missingValue) picture = j;
    }
    engine::Sprite* wagonItem = nullptr;
    for (engine::Sprite* candidate : wagonItems) {
        if (candidate && candidate->getTag() == missingValue) wagonItem = candidate;
    }
    if (picture == kOptions || !wagonItem) return;
    // Where the picture waits, not where a finger may be carrying it now.
    const engine::Vec2 from = homes[picture];
    const engine::Vec2 to = worldPositionOf(*wagonItem);
    hintHand = createSprite(this, "hand.png", from, kHintHandTag, 0);
    if (!hintHand) return;
    hintHand->setScale(designScale());
    hintHand->setAnchorPoint({0.0f, 1.0f});
    updateHintHand();
    hintHand->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveTo::create(kHintMoveSeconds, to), engine::FadeOut::create(kHintFadeSeconds),
        engine::Place::create(from), engine::FadeIn::create(kHintFadeSeconds))));
}

void SequenceGame::updateHintHand() {
    if (!hintHand) return;
    const bool carrying =
        std::ranges::any_of(carriers, [](const auto& carrier) { return carrier.has_value(); });
    hintHand->setVisible(!solved && !carrying);
}

bool SequenceGame::isTrainDrivingIn() const {
    return train && train->getNumberOfRunningActions() > 0;
}

int SequenceGame::getDragIndex(int touchId) const {
    const auto* const carried = std::ranges::find(carriers, std::optional<int>(touchId));
    return carried == carriers.end() ? -1 : static_cast<int>(carried - carriers.begin());
}

bool SequenceGame::onTouchBegan(const engine::Touch& touch) {
    if (isPopupShown() || isTrainDrivingIn()) return true;
    handleCornerButtons();
    if (isPopupShown()) return true;
    for (std::size_t j = 0; j < kOptions; ++j) {
        engine::Sprite* option = optionItems[j];
        // A placed picture is hidden on its wagon and is not picked up again; one jumping back
        // is picked up once it has landed; one that is carried stays with its finger.
        if (!option || !option->isVisible() || option->getNumberOfRunningActions() > 0 || carriers[j] ||
            !option->getBoundingBox().containsPoint(touchLocation)) {
            continue;
        }
        pickUp(static_cast<int>(j), touch.getId());
        break;
    }
    return true;
}

void SequenceGame::pickUp(int j, int touchId) {
    TapSound();
    carriers[static_cast<std::size_t>(j)] = touchId;
    optionItems[static_cast<std::size_t>(j)]->setScale(designScaleTimes(kCarriedScale));
    updateHintHand();
}

void SequenceGame::onTouchMoved(const engine::Touch& touch) {
    if (isSettingsOpen()) return;
    const int j = getDragIndex(touch.getId());
    if (j != -1) optionItems[static_cast<std::size_t>(j)]->setPosition(touchLocation);
}

void SequenceGame::onTouchEnded(const engine::Touch& touch) {
    if (isSettingsOpen()) return;
    const int j = getDragIndex(touch.getId());
    if (j == -1) return;
    carriers[static_cast<std::size_t>(j)].reset();
    if (!tryCorrectDrop(*optionItems[static_cast<std::size_t>(j)])) sendBack(j);
    updateHintHand();
}

// A touch the engine took away was no drop: its picture goes home.
void SequenceGame::onTouchCancelled(const engine::Touch& touch) {
    if (isSettingsOpen()) return;
    const int j = getDragIndex(touch.getId());
    if (j == -1) return;
    carriers[static_cast<std::size_t>(j)].reset();
    sendBack(j);
    updateHintHand();
}

void SequenceGame::undoGestures() {
    for (std::size_t j = 0; j < kOptions; ++j) {
        if (!carriers[j]) continue;
        carriers[j].reset();
        sendBack(static_cast<int>(j));
    }
    updateHintHand();
}

engine::Vec2 SequenceGame::worldPositionOf(const engine::Sprite& wagonItem) const {
    return train->convertToWorldSpace(wagonItem.getPosition());
}

engine::Rect SequenceGame::dropZoneOf(const engine::Sprite& wagonItem) const {
    const engine::Vec2 bottomCentre = worldPositionOf(wagonItem);
    const engine::Size size = wagonItem.getContentSize();
    return {bottomCentre.x - size.width / 2, bottomCentre.y, size.width, size.height};
}

// Only the empty wagon, whose tag is the missing value, takes a picture, and only the picture
// of that value.
bool SequenceGame::tryCorrectDrop(engine::Sprite& option) {
    if (option.getTag() != missingValue) return false;
    for (engine::Sprite* wagonItem : wagonItems) {
        if (!wagonItem || wagonItem->getTag() != option.getTag()) continue;
        if (!dropZoneOf(*wagonItem).intersectsRect(option.getBoundingBox())) continue;
        fillWagon(option, *wagonItem);
        return true;
    }
    return false;
}

void SequenceGame::fillWagon(engine::Sprite& option, engine::Sprite& wagonItem) {
    option.runAction(engine::Sequence::create(
        engine::JumpTo::create(kJumpSeconds, worldPositionOf(wagonItem), kLandingHeight, 1),
        engine::Hide::create()));
    wagonItem.runAction(
        engine::Sequence::create(engine::DelayTime::create(kJumpSeconds), engine::Show::create()));
    solved = true;
    engine::audioEngine().playEffect(numberedFileName(runKind(playsNumbers()).voice, missingValue), 1.0f,
                                     0.0f, 1.0f);
    AddParticle(train, "mathsPlace.plist", wagonItem.getPosition(), false, true, 0);
    onBoardSolved();
}

void SequenceGame::sendBack(int j) {
    const auto k = static_cast<std::size_t>(j);
    optionItems[k]->runAction(
        engine::Sequence::create(engine::JumpTo::create(kJumpSeconds, homes[k], kJumpBackHeight, 1),
                                 engine::ScaleTo::create(kJumpSeconds, designScaleTimes(kOptionScale))));
}

}  // namespace game
