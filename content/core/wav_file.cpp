/*
 * Writes 16-bit mono WAV files and measures the length of existing ones. Numbers are put together
 * and taken apart byte by byte, lowest byte first, so the result does not depend on the machine's
 * byte order. The writer builds the whole file in memory before saving it; the reader loads the
 * whole file and walks its chunks up to the sample data, which must come after the format chunk.
 */
#include "content/core/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace content {
namespace {

void putU32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

void putU16(std::vector<unsigned char>& out, std::uint16_t v) {
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
}

// The parameter type admits arrays of five characters, four letters and the closing zero, and the
// zero is not written.
void putTag(std::vector<unsigned char>& out, const char (&tag)[5]) {
    out.insert(out.end(), tag, tag + 4);
}

std::uint32_t getU32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

std::uint16_t getU16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

}  // namespace

void writeWav(const std::filesystem::path& file, std::span<const float> samples, int sampleRate) {
    // Two bytes per sample: 1000 samples give 2000 data bytes, a RIFF size of 2036 and a file of
    // 2044 bytes.
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<unsigned char> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    putU32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    putU32(out, 16);
    putU16(out, 1);  // PCM
    putU16(out, 1);  // mono
    putU32(out, static_cast<std::uint32_t>(sampleRate));
    putU32(out, static_cast<std::uint32_t>(sampleRate) * 2);
    putU16(out, 2);
    putU16(out, 16);
    putTag(out, "data");
    putU32(out, dataBytes);
    for (float s : samples) {
        // Clamping before scaling keeps the product within the 16-bit range. A sample of 0.5 gives
        // 16383.5, which lround takes to 16384.
        const auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        putU16(out, static_cast<std::uint16_t>(v));
    }
    std::ofstream stream(file, std::ios::binary);
    stream.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (!stream) throw std::runtime_error("cannot write " + file.string());
}

double wavDuration(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(stream)),
                                     std::istreambuf_iterator<char>());
    const auto fail = [&] { return std::runtime_error("not a PCM WAV file: " + file.string()); };
    // A file that cannot be opened yields no bytes and ends here as well.
    if (bytes.size() < 12 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF" ||
        std::string(bytes.begin() + 8, bytes.begin() + 12) != "WAVE")
        throw fail();
    std::uint32_t bytesPerSecond = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string tag(bytes.begin() + static_cast<long>(at),
                              bytes.begin() + static_cast<long>(at) + 4);
        const std::uint32_t size = getU32(&bytes[at + 4]);
        const std::size_t body = at + 8;
        if (tag == "fmt " && size >= 16 && body + 16 <= bytes.size()) {
            bytesPerSecond = getU32(&bytes[body + 8]);
            if (getU16(&bytes[body]) != 1 && getU16(&bytes[body]) != 0xFFFE) throw fail();
        } else if (tag == "data") {
            if (bytesPerSecond == 0) throw fail();
            // Programs that write to a pipe leave the size open; the rest of the file is the data.
            const std::size_t available = bytes.size() - body;
            // In a file that was cut short, only the bytes really present count.
            const std::size_t dataBytes =
                size == 0xFFFFFFFFu ? available : std::min<std::size_t>(size, available);
            // For example, 88200 data bytes at 44100 bytes per second last 2 seconds.
            return static_cast<double>(dataBytes) / bytesPerSecond;
        }
        // Chunks start at even offsets, so an odd size is followed by one padding byte: a body of
        // 5 bytes at offset 20 leads to 26.
        at = body + size + (size & 1u);
    }
    throw fail();
}

}  // namespace content
