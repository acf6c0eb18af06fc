#pragma once

#include <array>
#include <string>

namespace game {

// The question that keeps the grown-ups' page from a child: three different digits, written and
// never spoken, to be tapped on a keypad of 0 to 9 in the order given. Any wrong digit makes the
// answer wrong at once and the next answer starts afresh; the third wrong answer sends the child
// away. A child who cannot read the question hits the right three of 1000 orders by chance.
class GateQuestion {
  public:
    static constexpr int kDigits = 3;
    static constexpr int kWrongAnswersAllowed = 3;

    enum class Step {
        going,    // the digit was the one due; more are to come
        right,    // the last digit: the gate opens
        wrong,    // a wrong digit: the answer is wrong, and another one may be tried
        refused,  // the third wrong answer: no more tries
    };

    explicit GateQuestion(std::array<int, kDigits> asked) : digits(asked) {}
    // Three different digits drawn from the engine's shared random generator.
    static GateQuestion draw();

    // "Tap the numbers 7, 2, 9 in that order"
    std::string text() const;
    const std::array<int, kDigits>& getDigits() const { return digits; }
    // The digits of the answer being given that were right so far.
    int getEntered() const { return entered; }
    int getWrongAnswers() const { return wrongAnswers; }
    int triesLeft() const { return kWrongAnswersAllowed - wrongAnswers; }
    bool isOpen() const { return entered == kDigits; }
    bool isRefused() const { return wrongAnswers >= kWrongAnswersAllowed; }

    // A key of the keypad was tapped. Once the gate opened or refused, keys change nothing.
    Step press(int digit);

  private:
    std::array<int, kDigits> digits;
    int entered = 0;
    int wrongAnswers = 0;
};

}  // namespace game
