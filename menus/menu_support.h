#pragma once

namespace game {

// The switch of the background music that the menus share.

// Stops the background music and starts the track, looping, from its beginning. The volume is
// left as it is: it says whether the music is heard.
void switchMusicTo(const char* track);

}  // namespace game
