#pragma once

#include <optional>
#include <string_view>

namespace engine {

// What the frame headers of MPEG audio (mp3) say of its length.
struct MpegAudioLength {
    bool isMpegAudio = false;  // a tag or a frame header comes first, as the decoders tell mp3
    bool freeFormat = false;   // a frame without a bitrate, whose length only decoding finds
    double seconds = 0.0;      // every frame's samples at its rate
};

// Walks the frames as a decoder finds them (an ID3v2 tag skipped, a byte at a time where no frame
// header is), so that the length does not rest on a header that may lie about it (a Xing or Info
// frame of a file that goes on past the length it gives).
MpegAudioLength mpegAudioLength(std::string_view bytes);

}  // namespace engine
