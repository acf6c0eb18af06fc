#pragma once

#include <filesystem>

namespace content {

// Writes the outline, stroke and dot pictures of every traced glyph (26 capitals, 26 small letters,
// the numbers 1 to 20) into resDir, spreading the work over the given number of threads. The files
// are byte-identical on every run, whatever the thread count. Throws std::runtime_error (or
// std::filesystem::filesystem_error) when a picture cannot be made or written.
void writeGlyphPictures(const std::filesystem::path& resDir, unsigned threads);

}  // namespace content
