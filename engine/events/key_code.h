#pragma once

namespace engine {

// Keys the game can tell apart. Back is the Android back key (on the desktop: Escape and
// Backspace).
enum class KeyCode {
    Unknown,
    Back,
    Menu,
    Enter,
    Space,
    Left,
    Right,
    Up,
    Down,
};

}  // namespace engine
