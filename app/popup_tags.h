#pragma once

#include <array>

namespace game {

// Tags under which popups are added to the running screen; the screens test for them by tag.
inline constexpr int kSettingsPanelTag = 5000;
inline constexpr int kLevelCompleteTag = 6000;
inline constexpr int kFirstRunNoticeTag = 32768;
inline constexpr int kExitPromptTag = 32771;
// The grown-ups' page asks again before it clears the progress.
inline constexpr int kClearProgressPromptTag = 32772;

// Every tag a popup lies on a screen under, besides the exit prompt: at most one at a time.
inline constexpr std::array kPopupTags = {kSettingsPanelTag, kLevelCompleteTag, kFirstRunNoticeTag,
                                          kClearProgressPromptTag};

// The z-order of the settings panel and of the level complete screen on a game screen.
inline constexpr int kPopupZOrder = 5000;

}  // namespace game
