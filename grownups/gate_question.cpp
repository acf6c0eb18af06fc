/*
 * Picks the digits of a question, words them as an instruction and judges the answer one tap at a
 * time, with two counters, right digits so far and wrong answers, as its whole state.
 */
#include "grownups/gate_question.h"

#include <algorithm>
#include <numeric>

#include "engine/random/random.h"

namespace game {

GateQuestion GateQuestion::draw() {
    std::array<int, 10> keys{};
    std::iota(keys.begin(), keys.end(), 0);
    std::array<int, kDigits> drawn{};
    // The first digits of a uniform shuffle: each a different one.
    for (int i = 0; i < kDigits; ++i) {
        // Picking from i upwards keeps digits already drawn out of reach, so none repeats.
        const auto pick = static_cast<std::size_t>(engine::randomInt(i, static_cast<int>(keys.size()) - 1));
        std::swap(keys[static_cast<std::size_t>(i)], keys[pick]);
        drawn[static_cast<std::size_t>(i)] = keys[static_cast<std::size_t>(i)];
    }
    return GateQuestion(drawn);
}

std::string GateQuestion::text() const {
    std::string text = "Tap the numbers ";
    for (int i = 0; i < kDigits; ++i) {
        if (i > 0) text += ", ";
        text += std::to_string(digits[static_cast<std::size_t>(i)]);
    }
    return text + " in that order";
}

GateQuestion::Step GateQuestion::press(int digit) {
    // These checks come first because an open question has entered at 3, one past the last digit.
    if (isOpen()) return Step::right;
    if (isRefused()) return Step::refused;
    if (digit == digits[static_cast<std::size_t>(entered)]) {
        ++entered;
        return isOpen() ? Step::right : Step::going;
    }
    // The wrong digit starts no new answer: for 7, 2, 9, tapping 7, 7 leaves all three due.
    entered = 0;
    ++wrongAnswers;
    return isRefused() ? Step::refused : Step::wrong;
}

}  // namespace game
