/*
 * Lays out a question with its answer slots and keypad, and turns taps into scene changes. A touch
 * is matched to the back button first, then to a key, whose digit goes through press to the
 * question. The question alone holds the progress; slots and message are redrawn from its answers.
 */
#include "grownups/grown_up_gate.h"

#include <string>

#include "app/navigation.h"
#include "app/screen_table.h"
#include "grownups/grown_up_look.h"
#include "grownups/progress_page.h"
#include "toolkit/feedback.h"
#include "toolkit/layout.h"

namespace game {

namespace {

using grownUpLook::kInk;

// A pitch runs from centre to centre, so it must stay larger than the size beside it: keys have
// gaps of 20 frame units, slots of 16.
constexpr double kKeySize = 96;
constexpr double kKeyPitch = 116;
constexpr double kSlotSize = 64;
constexpr double kSlotPitch = 80;
// The keypad in two rows, 1 to 5 and 6 to 9 then 0, as on a phone's number row.
constexpr std::array<int, GrownUpGate::kKeys> kKeyOrder{1, 2, 3, 4, 5, 6, 7, 8, 9, 0};

// The wrong answer is already counted when this is worded, so the first gives "2 tries" and the
// second "1 try"; the third takes the refused branch instead.
std::string triesLeftText(int tries) {
    return "Not quite. " + std::to_string(tries) + (tries == 1 ? " try" : " tries") + " left.";
}

}  // namespace

bool GrownUpGate::buildLayout() {
    question = GateQuestion::draw();
    placeGrownUpBackground(this, 512, 372, 820, 620);
    backButton = placeBackButton(this);
    addText(this, "For grown-ups", 512, 630, 40, kInk);
    addText(this, question.text(), 512, 568, 30, kInk);
    for (int i = 0; i < GateQuestion::kDigits; ++i) {
        const double x = 512 + (i - 1) * kSlotPitch;
        engine::ColorLayer* slot = addBox(this, x, 490, kSlotSize, kSlotSize, {226, 230, 242, 255});
        answerSlots[static_cast<std::size_t>(i)] = addTextOnBox(slot, "", 40, kInk);
    }
    buildKeypad();
    message = addText(this, "", 512, 118, 26, grownUpLook::kWarning);
    return true;
}

// Column i % 5 is counted from the middle one, at x 512. Index 7, digit 8, falls in column 2 and
// row two, at (512, 230); digit 0 comes last, at (744, 230). Each box is stored under its digit,
// not its place, so onTouchBegan can pass the index straight to press.
void GrownUpGate::buildKeypad() {
    for (std::size_t i = 0; i < kKeyOrder.size(); ++i) {
        const double x = 512 + (static_cast<double>(i % 5) - 2) * kKeyPitch;
        const double y = i < 5 ? 360 : 230;
        const int digit = kKeyOrder[i];
        engine::ColorLayer* key = addBox(this, x, y, kKeySize, kKeySize, grownUpLook::kKey);
        addTextOnBox(key, std::to_string(digit), 52, grownUpLook::kWhite);
        keys[static_cast<std::size_t>(digit)] = key;
    }
}

SceneFactory GrownUpGate::backTarget() const {
    return screenTable().mainMenu;
}

// Copying the question carries its digits and both counters over; the slots and the message are
// separate labels and have to be filled again. After any other kind of screen the gate keeps the
// question it drew.
void GrownUpGate::resumeFrom(const ScreenBase& previous) {
    const auto* before = dynamic_cast<const GrownUpGate*>(&previous);
    if (!before) return;
    question = before->question;
    showAnswerSoFar();
    if (message && before->message) message->setString(before->message->getString());
}

bool GrownUpGate::onTouchBegan(const engine::Touch&) {
    // Once the question is decided, press has already started a fade to another scene, so further
    // taps, the back button's included, must not start a second change.
    if (question.isOpen() || question.isRefused()) return true;
    if (isButtonHit(backButton, touchLocation)) {
        playButtonFeedback(backButton);
        showScene(screenTable().mainMenu());
        return true;
    }
    for (int digit = 0; digit < kKeys; ++digit) {
        engine::ColorLayer* key = keys[static_cast<std::size_t>(digit)];
        if (!isButtonHit(key, touchLocation)) continue;
        playButtonFeedback(key);
        press(digit);
        break;  // the keys do not overlap
    }
    return true;
}

void GrownUpGate::press(int digit) {
    switch (question.press(digit)) {
        case GateQuestion::Step::going:
            if (message) message->setString("");
            break;
        case GateQuestion::Step::right:
            fadeToScene(&ProgressPage::createScene);
            break;
        case GateQuestion::Step::wrong:
            if (message) message->setString(triesLeftText(question.triesLeft()));
            break;
        case GateQuestion::Step::refused:
            fadeToScene(screenTable().mainMenu);
            break;
    }
    // Needed after a wrong digit too: entered is back at 0, which blanks the slots.
    showAnswerSoFar();
}

void GrownUpGate::showAnswerSoFar() {
    for (int i = 0; i < GateQuestion::kDigits; ++i) {
        engine::Label* slot = answerSlots[static_cast<std::size_t>(i)];
        if (!slot) continue;
        slot->setString(i < question.getEntered()
                            ? std::to_string(question.getDigits()[static_cast<std::size_t>(i)])
                            : "");
    }
}

}  // namespace game
