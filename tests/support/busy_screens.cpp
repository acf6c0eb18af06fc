/*
 * Brings a running game to one of four demanding moments, so that the caller can go on from there
 * with the same harness. Each routine first writes the shared state its screen needs, then opens
 * the screen through the harness and plays it with touches or plain frames. A false result means
 * that the screen did not open or could not be played to its moment. The game is left in mid-play,
 * in the matching case with a finger still down.
 */
#include "tests/support/busy_screens.h"

#include "app/game_state.h"
#include "app/persistent_keys.h"
#include "games/matching_view.h"
#include "games/sequence_game.h"
#include "menus/main_screen.h"
#include "tests/support/game_harness.h"
#include "tracing/abcd_capital.h"
#include "tracing/data/dot_layout.h"
#include "tracing/data/stroke_tables.h"

namespace game {

namespace {

// Glyphs count from 1, so A is 1 and M is 13.
constexpr int kLetterM = 13;

// A node's position is in its parent's space, so the parent turns it into a world point; without a
// parent it is taken as a world point already. This aims at the position itself, not at the centre
// of the bounding box as windowPixelOf does.
engine::Vec2 pixelOf(GameHarness& game, const engine::Node& node) {
    const engine::Node* parent = node.getParent();
    return game.windowPixel(parent ? parent->convertToWorldSpace(node.getPosition()) : node.getPosition());
}

// Puts a finger on `from` and moves it to `to` over a third of a second, without lifting it.
void carry(GameHarness& game, engine::Vec2 from, engine::Vec2 to) {
    // Each move steps one frame of 1/60 s. The fraction runs from 1/20 to 20/20, so the last move
    // lands exactly on the target.
    constexpr int kFrames = 20;
    game.touchDown(from.x, from.y);
    for (int frame = 1; frame <= kFrames; ++frame) {
        const float t = static_cast<float>(frame) / kFrames;
        game.touchMove(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
    }
}

bool playMainMenu(GameHarness& game) {
    // Parents who accepted the notice long ago: the menu alone.
    writeKeyAsInt(kFirstRunKey, 0);
    if (!game.runScreen<MainScreen>()) return false;
    game.advance(3.0);
    return true;
}

bool playCapitalM(GameHarness& game) {
    whichNumber = kLetterM;
    if (!game.runScreen<AbcdCapital>()) return false;
    const tracing::GlyphSet capital = tracing::GlyphSet::capital;
    // Integer division rounds down: 15 dots would give 7 taps, on dots 1 to 7.
    game.tapDots(capital, kLetterM, tracing::dotCount(capital, kLetterM) / 2);
    return true;
}

bool playMatching(GameHarness& game) {
    whichGame = kMatchingLetters;
    MatchingView* board = game.runScreen<MatchingView>();
    if (!board) return false;
    // Partners are matched by value, because the two columns need not be in the same order. Null
    // when no right-hand value equals that of the row.
    const auto partnerOf = [board](int row) -> const engine::Sprite* {
        for (int right = 0; right < MatchingView::kRows; ++right)
            if (board->getRightValues()[right] == board->getLeftValues()[row])
                return board->getRightItems()[right];
        return nullptr;
    };
    for (int row = 0; row < MatchingView::kRows; ++row) {
        const engine::Sprite* left = board->getLeftItems()[row];
        const engine::Sprite* partner = partnerOf(row);
        if (!left || !partner) return false;
        const engine::Vec2 from = pixelOf(game, *left);
        const engine::Vec2 to = pixelOf(game, *partner);
        if (row + 1 < MatchingView::kRows) {
            carry(game, from, to);
            game.touchUp(to.x, to.y);
        } else {
            // The fourth line stays on the finger, half way across.
            carry(game, from, (from + to) * 0.5f);
        }
    }
    // The last line was never lifted, so one pair fewer than the rows must be joined. A line that
    // missed its partner makes this false.
    return board->getJoinedPairs() == MatchingView::kRows - 1;
}

bool playSequence(GameHarness& game) {
    whichGame = kSequenceNumbers;
    if (!game.runScreen<SequenceGame>()) return false;
    game.advance(0.5);
    return true;
}

}  // namespace

std::string_view nameOf(BusyScreen screen) {
    switch (screen) {
        case BusyScreen::MainMenuWithParticles:
            return "main_menu_with_particles";
        case BusyScreen::CapitalMHalfTraced:
            return "capital_M_half_traced";
        case BusyScreen::MatchingWithFourLines:
            return "matching_with_four_lines";
        case BusyScreen::SequenceWithSmoke:
            // Leaving the switch here gives the function a return on every path without a default
            // label, so compilers can still warn about an enumerator with no case.
            break;
    }
    return "sequence_with_smoke";
}

bool playToBusiest(GameHarness& game, BusyScreen screen) {
    switch (screen) {
        case BusyScreen::MainMenuWithParticles:
            return playMainMenu(game);
        case BusyScreen::CapitalMHalfTraced:
            return playCapitalM(game);
        case BusyScreen::MatchingWithFourLines:
            return playMatching(game);
        case BusyScreen::SequenceWithSmoke:
            break;
    }
    return playSequence(game);
}

}  // namespace game
