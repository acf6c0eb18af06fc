#pragma once

#include <string>
#include <vector>

#include "app/screen.h"
#include "engine/core/sprite.h"

namespace engine {
class BitmapFontLabel;
}

namespace game {

struct Activity;

// The screen a finished game lays over itself: a victory jingle, a board and the buttons that
// lead on. After a tracing game the board shows the glyph's word picture or number picture with
// its caption ("A for Apple", "Seven") and says it aloud; after the matching and sequence games
// it is a plain board. Everything it shows and where its buttons lead follows whichGame and
// whichNumber as they are when it is built.
//
// It is never a scene of its own: showOn() adds it to the game screen under tag 6000. Its back
// key does nothing; the game screen beneath answers it.
class LevelComplite : public Screen<LevelComplite> {
  public:
    // Shows the screen on a finished game screen: added with z-order 5000 under tag 6000, it
    // starts at (0, 900), above the window, and drops to (0, 0) in 0.5 s with a small overshoot.
    // Null (and a log line) when it cannot be built; the game screen then stays as it is, and its
    // back key still leads away.
    static LevelComplite* showOn(engine::Node& gameScreen);
    // The pictures the screen would show if it were built now, from whichGame and whichNumber.
    static std::vector<std::string> picturesToShow();

  private:
    bool buildLayout() override;
    bool onTouchBegan(const engine::Touch& touch) override;

    void buildGlyphBoard();
    void buildPlainBoard();
    void speakGlyph();
    bool isButtonHit(const engine::Sprite* button) const;
    void onNext();
    void onRetry();
    SceneFactory homeScene() const;
    SceneFactory levelScene() const;

    // The row of whichGame in the activity table; null for an unknown code.
    const Activity* activity = nullptr;
    // whichNumber when it names a glyph of the traced set (tracing activities), else 0.
    int glyph = 0;

    engine::Sprite* picture = nullptr;
    engine::Sprite* board = nullptr;
    engine::Sprite* homeButton = nullptr;
    engine::Sprite* nextButton = nullptr;
    engine::Sprite* retryButton = nullptr;
    engine::Sprite* levelButton = nullptr;
    engine::BitmapFontLabel* caption = nullptr;
};

}  // namespace game
