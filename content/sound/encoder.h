#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "content/core/job_list.h"

namespace content {

class Pcm;

// Runs sox with the given arguments (files and effects), in its repeatable mode and without
// dither, so that the same input gives the same samples on every run.
void runSox(const std::vector<std::string>& arguments);

// Encodes a WAV file as a mono constant-bit-rate mp3; lame adds no tags or time stamps.
void encodeMp3(const std::filesystem::path& wav, const std::filesystem::path& mp3, int kbps);

// Writes synthesised samples to res as an mp3 named `file`, after passing them through the given
// sox effects (none: as they are). Intermediate files go to the scratch folder.
void writeMp3(const Pcm& pcm, const PackPaths& paths, const std::string& file,
              const std::vector<std::string>& effects, int kbps);

}  // namespace content
