#include "menus/main_screen.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "app/game_state.h"
#include "app/navigation.h"
#include "app/persistent_keys.h"
#include "app/popup_tags.h"
#include "app/screen_table.h"
#include "bridge/bridge_class.h"
#include "bridge/build_settings.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/director.h"
#include "engine/text/label.h"
#include "engine/text/rich_text.h"
#include "engine/trace/log.h"
#include "engine/url/open_url.h"
#include "menus/main_level_screen.h"
#include "menus/menu_support.h"
#include "menus/privacy_notice.h"
#include "toolkit/design_placement.h"
#include "toolkit/design_scaling.h"
#include "toolkit/feedback.h"
#include "toolkit/layout.h"

namespace game {

namespace {

// As good as forever: the pulses run for the life of the screen.
constexpr std::uint32_t kEndlessRounds = 4294967295u;

constexpr double kDropDownX = 82.5;
constexpr double kSettingsY = 698.5;

// How far (design units, up to close) and how fast each drop-down button travels: the lower the
// button, the longer its way under the settings button.
struct DropDownMove {
    double distance;
    float seconds;
};
constexpr DropDownMove kMusicMove{115.5, 0.5f};
constexpr DropDownMove kSoundMove{231, 0.6f};
constexpr DropDownMove kShareMove{346.5, 0.7f};
constexpr DropDownMove kRateMove{462, 0.8f};

constexpr float kNoticeDelaySeconds = 0.3f;
constexpr float kNoticeTextMargin = 200;
constexpr const char* kPrepareNotice = "PrepareNotice";
// The notice's text on its popup, beside the popup's own children.
constexpr int kNoticeTextTag = 1100;

constexpr const char* kExitPromptText = "Press Back key again to Exit.";
// Sizes and height in design units: on a 4:3 window they are window pixels.
constexpr float kExitPromptFontSize = 60;
constexpr float kExitPromptOutline = 3;
constexpr double kExitPromptY = 100;
// The share of the window's width that the prompt may take at most, so that it keeps a margin
// from both edges on a narrow window.
constexpr float kExitPromptWidestShare = 0.9f;

// The grown-ups' way in: small, in the bottom-right corner, away from the play button.
constexpr double kGrownUpsX = 962;
constexpr double kGrownUpsY = 70;
constexpr double kGrownUpsScale = 0.7;
constexpr double kGrownUpsHeldScale = 0.95;
constexpr float kGrownUpsLabelSize = 15;
constexpr const char* kGrownUpsTimer = "GrownUpsHold";
// A resting finger drifts: it may wander this far (design units) off the padlock and still hold.
constexpr float kGrownUpsHoldSlop = 24;

constexpr const char* kBackgroundPicture = "default_bg.png";
constexpr const char* kTitlePicture = "title.png";
constexpr const char* kShareButton = "btn_share.png";
constexpr const char* kRateButton = "btn_rate.png";
constexpr const char* kSettingsButton = "btn_settings.png";
constexpr const char* kPlayButton = "btn_play.png";
constexpr const char* kMoreGamesButton = "btn_more_games.png";
constexpr const char* kGrownUpsButton = "btn_grownups.png";
constexpr AlertType kNoticeButtons = kAlertOkOnly;

const char* musicPicture(bool on) {
    return on ? "btn_music_on.png" : "btn_music_off.png";
}
const char* soundPicture(bool on) {
    return on ? "btn_sound_on.png" : "btn_sound_off.png";
}

}  // namespace

std::vector<std::string> MainScreen::picturesToShow() {
    std::vector<std::string> pictures{
        kBackgroundPicture, kTitlePicture,   musicPicture(isMusic), soundPicture(isSound), kShareButton,
        kRateButton,        kSettingsButton, kPlayButton,           kMoreGamesButton,      kGrownUpsButton};
    for (std::string& picture : PopupAlert::picturesOf(kNoticeButtons))
        pictures.push_back(std::move(picture));
    return pictures;
}

bool MainScreen::buildLayout() {
    engine::AudioEngine& audio = engine::audioEngine();
    switchMusicTo("main_bg.mp3");
    audio.setBackgroundMusicVolume(musicVolumeFor(isMusic));

    placeStretched(this, kBackgroundPicture, 512, 384);
    AddParticle(this, "mathsBGParticle.plist", designPoint(512, 384), false, true, 0);
    title = createSprite(this, kTitlePicture, designPoint(512, 559.03), 0, 0);
    buildButtons();
    startTitleAnimation();
    startPlayAnimation();

    prepareDisclosure();
    runAction(engine::Sequence::create(engine::FadeIn::create(kNoticeDelaySeconds),
                                       engine::CallFunc::create([this] { CheckDisclosure(); })));
    return true;
}

void MainScreen::buildButtons() {
    musicButton = placeAtDesignScale(this, musicPicture(isMusic), kDropDownX, 583);
    soundButton = placeAtDesignScale(this, soundPicture(isSound), kDropDownX, 467);
    shareButton = placeAtDesignScale(this, kShareButton, kDropDownX, 351);
    rateButton = placeAtDesignScale(this, kRateButton, kDropDownX, 235);
    // After the drop-down buttons, so that it covers them when they are tucked under it.
    settingsButton = placeAtDesignScale(this, kSettingsButton, kDropDownX, kSettingsY);
    if (settingsButton) settingsButton->setTag(kDropDownOpen);
    playButton = createSprite(this, kPlayButton, designPoint(512, 201), 0, 0);
    moreGamesButton = placeAtDesignScale(this, kMoreGamesButton, 941.5, 698.5);
    buildGrownUpsButton();
}

void MainScreen::buildGrownUpsButton() {
    grownUpsButton = createSprite(this, kGrownUpsButton, designPoint(kGrownUpsX, kGrownUpsY), 0, 0);
    if (!grownUpsButton) return;
    grownUpsButton->setScale(designScaleTimes(kGrownUpsScale));
    const float scale = designScale();
    std::unique_ptr<engine::Label> label = engine::Label::createWithSystemFont(
        "Grown-ups: hold", "", kGrownUpsLabelSize * scale, engine::Size::ZERO, engine::TextHAlignment::Center,
        engine::TextVAlignment::Center);
    if (!label) return;
    label->enableOutline(engine::Color4B::BLACK, 1.5f * scale);
    label->setPosition(designPoint(kGrownUpsX, kGrownUpsY - 44));
    addChild(std::move(label));
}

void MainScreen::startGrownUpsHold(int touchId) {
    grownUpsFinger = touchId;
    grownUpsButton->runAction(
        engine::ScaleTo::create(kGrownUpsHoldSeconds, designScaleTimes(kGrownUpsHeldScale)));
    scheduleOnce(
        [this](float) {
            grownUpsFinger = -1;
            // Another finger may have sent the menu elsewhere meanwhile: it leaves once.
            if (isLeavingScreen()) return;
            playButtonFeedback(grownUpsButton);
            fadeToScene(screenTable().grownUpGate);
        },
        kGrownUpsHoldSeconds, kGrownUpsTimer);
}

void MainScreen::stopGrownUpsHold() {
    grownUpsFinger = -1;
    unschedule(kGrownUpsTimer);
    if (!grownUpsButton) return;
    grownUpsButton->stopAllActions();
    grownUpsButton->setScale(designScaleTimes(kGrownUpsScale));
}

void MainScreen::onTouchMoved(const engine::Touch& touch) {
    if (touch.getId() != grownUpsFinger || !grownUpsButton) return;
    const float slop = kGrownUpsHoldSlop * designScale();
    const engine::Rect box = grownUpsButton->getBoundingBox();
    const engine::Rect reach(box.origin.x - slop, box.origin.y - slop, box.size.width + 2 * slop,
                             box.size.height + 2 * slop);
    if (!reach.containsPoint(touchLocation)) stopGrownUpsHold();
}

void MainScreen::onTouchEnded(const engine::Touch& touch) {
    if (touch.getId() == grownUpsFinger) stopGrownUpsHold();
}

void MainScreen::onTouchCancelled(const engine::Touch& touch) {
    onTouchEnded(touch);
}

// The title pops in while, from the same moment, it starts hopping and swelling every 1.75 s.
void MainScreen::startTitleAnimation() {
    if (!title) return;
    const float scale = designScale();
    title->setScale(0.0f);
    title->runAction(engine::Sequence::create(engine::ScaleTo::create(0.5f, designScaleTimes(1.3)),
                                              engine::ScaleTo::create(0.5f, scale)));
    auto hop = engine::Spawn::create(engine::JumpBy::create(0.5f, engine::Vec2::ZERO, 20, 1),
                                     engine::ScaleTo::create(0.25f, designScaleTimes(1.3)));
    title->runAction(
        engine::Repeat::create(engine::Sequence::create(std::move(hop), engine::ScaleTo::create(0.25f, scale),
                                                        engine::DelayTime::create(1)),
                               kEndlessRounds));
}

// One action for the life of the screen: the play button's tap guard counts on it.
void MainScreen::startPlayAnimation() {
    if (!playButton) return;
    const float scale = designScale();
    playButton->setScale(0.0f);
    auto pulse = engine::Sequence::create(engine::ScaleTo::create(0.5f, designScaleTimes(1.2)),
                                          engine::ScaleTo::create(0.5f, scale));
    playButton->runAction(engine::Sequence::create(engine::ScaleTo::create(0.5f, designScaleTimes(1.5)),
                                                   engine::ScaleTo::create(0.2f, scale),
                                                   engine::Repeat::create(std::move(pulse), kEndlessRounds)));
}

bool MainScreen::onTouchBegan(const engine::Touch& touch) {
    if (hasChildWithTag(kFirstRunNoticeTag) || hasChildWithTag(kSettingsPanelTag)) return true;

    // Not exclusive: every button under the finger whose condition holds fires, in this order.
    if (isButtonHit(playButton, touchLocation) && playButton->getNumberOfRunningActions() == 1) {
        playButtonFeedback(playButton);
        fadeToScene(&MainLevelScreen::createScene);
    }
    if (isButtonHit(moreGamesButton, touchLocation)) {
        TapSound();
        BridgeClass::Show_MoreGames();
    }
    if (isButtonHit(settingsButton, touchLocation) && settingsButton->getNumberOfRunningActions() == 0) {
        playButtonFeedback(settingsButton);
        toggleDropDown();
    }
    if (isButtonHit(soundButton, touchLocation) && isDropDownReady()) {
        TapSound();
        ScaleInOutEffectOnce(soundButton);
        toggleSound();
    }
    if (isButtonHit(musicButton, touchLocation) && isDropDownReady()) {
        TapSound();
        ScaleInOutEffectOnce(musicButton);
        toggleMusic();
    }
    if (isButtonHit(shareButton, touchLocation) && isDropDownReady()) {
        TapSound();
        ScaleInOutEffectOnce(shareButton);
        BridgeClass::ShareAppLink();
    }
    if (isButtonHit(rateButton, touchLocation) && isDropDownReady()) {
        TapSound();
        engine::openUrl(kStoreUrl);
    }
    if (isButtonHit(grownUpsButton, touchLocation) && grownUpsFinger < 0) startGrownUpsHold(touch.getId());
    return true;
}

bool MainScreen::isDropDownReady() const {
    return settingsButton && settingsButton->getTag() == kDropDownOpen &&
           settingsButton->getNumberOfRunningActions() == 0;
}

void MainScreen::toggleDropDown() {
    const bool opening = settingsButton->getTag() != kDropDownOpen;
    settingsButton->setTag(opening ? kDropDownOpen : kDropDownClosed);
    const float direction = opening ? -1.0f : 1.0f;
    const float scale = designScale();
    const std::array<std::pair<engine::Sprite*, DropDownMove>, 4> moves{{{musicButton, kMusicMove},
                                                                         {soundButton, kSoundMove},
                                                                         {shareButton, kShareMove},
                                                                         {rateButton, kRateMove}}};
    for (const auto& [button, move] : moves) {
        if (!button) continue;
        const float distance = static_cast<float>(move.distance) * scale * direction;
        button->runAction(engine::EaseBackInOut::create(engine::MoveBy::create(move.seconds, {0, distance})));
    }
}

void MainScreen::toggleSound() {
    isSound = !isSound;
    soundButton->setTexture(soundPicture(isSound));
    engine::audioEngine().setEffectsVolume(effectsVolumeFor(isSound));
}

// Off is volume 0, not a stop: the track plays on unheard and is heard again from where it is.
void MainScreen::toggleMusic() {
    isMusic = !isMusic;
    musicButton->setTexture(musicPicture(isMusic));
    engine::audioEngine().setBackgroundMusicVolume(musicVolumeFor(isMusic));
}

void MainScreen::onBackKey() {
    if (hasChildWithTag(kExitPromptTag)) {
        engine::Director::getInstance().end();
        return;
    }
    showExitPrompt();
}

// The prompt grows and shrinks with the window like the rest of the menu, and where even that is
// too wide for the window (a portrait one) its font is made smaller still.
void MainScreen::showExitPrompt() {
    const float scale = designScale();
    std::unique_ptr<engine::Label> label = engine::Label::createWithSystemFont(
        kExitPromptText, "", kExitPromptFontSize * scale, engine::Size::ZERO, engine::TextHAlignment::Left,
        engine::TextVAlignment::Top);
    if (!label) {
        engine::log("The exit message cannot be shown");
        return;
    }
    label->enableOutline(engine::Color4B::BLACK, kExitPromptOutline * scale);
    const engine::Size window = engine::Director::getInstance().getWinSize();
    const float widest = window.width * kExitPromptWidestShare;
    if (label->getContentSize().width > widest)
        label->setSystemFontSize(label->getSystemFontSize() * widest / label->getContentSize().width);
    label->setPosition(window.width * 0.5f, designPoint(512, kExitPromptY).y);
    engine::Label* shown = addChild(std::move(label), 0, kExitPromptTag);
    shown->runAction(
        engine::Sequence::create(engine::DelayTime::create(kExitPromptSeconds),
                                 engine::CallFunc::create([this] { removeChildByTag(kExitPromptTag); })));
}

void MainScreen::CheckDisclosure() {
    std::unique_ptr<PopupAlert> popup = std::move(preparedNotice);
    unschedule(kPrepareNotice);
    if (!readKey(kFirstRunKey) || hasChildWithTag(kFirstRunNoticeTag)) return;
    if (!popup) popup = buildDisclosure();
    if (!popup) {
        engine::log("The privacy notice cannot be shown");
        return;
    }
    addChild(std::move(popup), 0, kFirstRunNoticeTag);
}

std::unique_ptr<PopupAlert> MainScreen::buildDisclosure() {
    std::unique_ptr<PopupAlert> popup =
        PopupAlert::create("", kFirstRunNoticeTag, this, kNoticeButtons, engine::TextHAlignment::Center);
    if (!popup) return nullptr;
    const engine::Sprite* board = popup->GetBoard();
    std::unique_ptr<engine::RichText> text =
        engine::RichText::createWithMarkup(privacyNoticeMarkup(kPrivacyUrl), {}, [](const std::string& url) {
            TapSound();
            engine::openUrl(url);
        });
    if (text) {
        text->ignoreContentAdaptWithSize(false);
        text->setContentSize({board->getContentSize().width - kNoticeTextMargin, 0});
        text->setPosition(board->getPosition());
        // On the popup, above the board.
        popup->addChild(std::move(text), 0, kNoticeTextTag);
    }
    return popup;
}

// Whether the parents have accepted the notice is read when it is due, so the notice is built
// whatever the answer, one step a frame from the frame after the menu's: the popup with its text
// laid out, then the text drawn. The menu's first frame and the notice's are left to draw.
void MainScreen::prepareDisclosure() {
    scheduleOnce(
        [this](float) {
            preparedNotice = buildDisclosure();
            scheduleOnce(
                [this](float) {
                    if (auto* text = preparedNotice ? dynamic_cast<engine::RichText*>(
                                                          preparedNotice->getChildByTag(kNoticeTextTag))
                                                    : nullptr)
                        text->prepareToShow();
                },
                0, kPrepareNotice);
        },
        0, kPrepareNotice);
}

void MainScreen::onAlertOk(PopupAlert* popup) {
    TapSound();
    if (popup && popup->getTag() == kFirstRunNoticeTag) writeKeyAsInt(kFirstRunKey, 0);
}

void MainScreen::onAlertCancel(PopupAlert* popup) {
    TapSound();
    if (popup && popup->getTag() == kFirstRunNoticeTag) engine::Director::getInstance().end();
}

}  // namespace game
