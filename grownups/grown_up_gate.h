#pragma once

#include <array>

#include "app/screen.h"
#include "engine/core/scene.h"
#include "engine/core/sprite.h"
#include "engine/text/label.h"
#include "grownups/gate_question.h"

namespace game {

// The gate before the grown-ups' page: a question written for a grown-up to read ("Tap the
// numbers 7, 2, 9 in that order", the digits spoken nowhere) and a keypad of 0 to 9. The right
// three digits open the page; the third wrong answer goes back to the main menu, as do the back
// button and the back key, at any time.
class GrownUpGate : public Screen<GrownUpGate> {
  public:
    static constexpr int kKeys = 10;

    const GateQuestion& getQuestion() const { return question; }
    // Key d is the key of digit d.
    const std::array<engine::ColorLayer*, kKeys>& getKeys() const { return keys; }
    engine::Sprite* getBackButton() const { return backButton; }

  private:
    bool buildLayout() override;
    bool onTouchBegan(const engine::Touch& touch) override;
    SceneFactory backTarget() const override;
    // A gate laid out again for a new window size keeps the answer given so far and the tries.
    void resumeFrom(const ScreenBase& previous) override;

    void buildKeypad();
    void press(int digit);
    void showAnswerSoFar();

    // Drawn when the layout is built (a rebuilt gate draws the same).
    GateQuestion question{{1, 2, 3}};
    std::array<engine::ColorLayer*, kKeys> keys{};
    std::array<engine::Label*, GateQuestion::kDigits> answerSlots{};
    engine::Label* message = nullptr;
    engine::Sprite* backButton = nullptr;
};

}  // namespace game
