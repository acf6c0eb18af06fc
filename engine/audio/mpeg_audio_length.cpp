#include "engine/audio/mpeg_audio_length.h"

#include <array>
#include <cstdint>

namespace engine {
namespace {

enum Version { kMpeg1, kMpeg2, kMpeg25 };

// Kilobits a second by version (MPEG 1, or 2 and 2.5), layer (I, II, III) and index 1 to 14.
constexpr std::array<std::array<std::array<int, 15>, 3>, 2> kBitrates = {{
    {{{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
      {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
      {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}}},
    {{{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
      {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
      {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}},
}};
constexpr std::array<std::array<int, 3>, 3> kSampleRates = {
    {{44100, 48000, 32000}, {22050, 24000, 16000}, {11025, 12000, 8000}}};

struct Frame {
    std::size_t bytes = 0;  // 0: no frame header here
    int samples = 0;
    int rate = 0;
    bool freeFormat = false;
};

Frame frameAt(std::string_view bytes, std::size_t at) {
    if (at + 4 > bytes.size()) return {};
    const auto byte = [&](std::size_t i) {
        return static_cast<unsigned>(static_cast<unsigned char>(bytes[at + i]));
    };
    if (byte(0) != 0xFF || (byte(1) & 0xE0) != 0xE0) return {};
    const unsigned versionBits = (byte(1) >> 3) & 3;
    const unsigned layerBits = (byte(1) >> 1) & 3;
    const unsigned bitrateIndex = byte(2) >> 4;
    const unsigned rateIndex = (byte(2) >> 2) & 3;
    if (versionBits == 1 || layerBits == 0 || bitrateIndex == 15 || rateIndex == 3) return {};
    const Version version = versionBits == 3 ? kMpeg1 : versionBits == 2 ? kMpeg2 : kMpeg25;
    const int layer = 4 - static_cast<int>(layerBits);  // 1, 2 or 3
    const int rate = kSampleRates[version][rateIndex];
    const int samples = layer == 1 ? 384 : layer == 2 || version == kMpeg1 ? 1152 : 576;
    if (bitrateIndex == 0) return {1, samples, rate, true};
    const int bitrate = kBitrates[version == kMpeg1 ? 0 : 1][layer - 1][bitrateIndex] * 1000;
    const int padding = (byte(2) >> 1) & 1;
    const std::size_t length = layer == 1 ? static_cast<std::size_t>((12 * bitrate / rate + padding) * 4)
                                          : static_cast<std::size_t>(samples / 8 * bitrate / rate + padding);
    return {length, samples, rate, false};
}

// The bytes of an ID3v2 tag at the start (its size is written seven bits a byte), or 0.
std::size_t tagBytes(std::string_view bytes) {
    if (bytes.size() < 10 || bytes.substr(0, 3) != "ID3") return 0;
    std::size_t size = 0;
    for (std::size_t i = 6; i < 10; ++i) size = (size << 7) | (static_cast<unsigned char>(bytes[i]) & 0x7F);
    const bool footer = (static_cast<unsigned char>(bytes[5]) & 0x10) != 0;
    return 10 + size + (footer ? 10 : 0);
}

}  // namespace

MpegAudioLength mpegAudioLength(std::string_view bytes) {
    MpegAudioLength length;
    std::size_t at = tagBytes(bytes);
    length.isMpegAudio = at > 0 || frameAt(bytes, 0).bytes > 0;
    if (!length.isMpegAudio) return length;
    while (at < bytes.size()) {
        const Frame frame = frameAt(bytes, at);
        if (frame.freeFormat) length.freeFormat = true;
        if (frame.bytes == 0 || frame.freeFormat) {
            ++at;
            continue;
        }
        length.seconds += static_cast<double>(frame.samples) / frame.rate;
        at += frame.bytes;
    }
    return length;
}

}  // namespace engine
