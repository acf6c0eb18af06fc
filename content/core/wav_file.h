#pragma once

#include <filesystem>
#include <span>

namespace content {

// Writes mono samples in [-1, 1] as a 16-bit PCM WAV file (values outside are clipped).
void writeWav(const std::filesystem::path& file, std::span<const float> samples, int sampleRate);

// The length in seconds of a PCM WAV file, read from its header; throws if it is not one.
double wavDuration(const std::filesystem::path& file);

}  // namespace content
