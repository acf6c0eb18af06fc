#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// The largest picture the engine reads from a file or makes of text. The game's largest picture
// is 1600 x 768 (1.2 million pixels); a cheap phone's graphics hold 4096 a side, and 4 million
// pixels take 16 MB on the renderer.
inline constexpr int kLargestPictureSide = 4096;
inline constexpr std::int64_t kMostPicturePixels = std::int64_t{2048} * 2048;

// Whether a picture of these sides keeps both limits.
bool isWithinPictureLimits(std::int64_t width, std::int64_t height);

// What the header of the picture file says is wrong with decoding it: sides over the limits, a
// header cut short, or a kind of file whose sides cannot be read before decoding (PNG, JPEG and
// BMP can). Nothing when the picture may be decoded. Reads only the header, never the pixels, so
// a file that claims to be huge costs nothing.
std::optional<std::string> pictureHeaderProblem(const std::string& path);

// A picture's sides in pixels as the header of its file gives them, when it may be decoded (what
// pictureHeaderProblem finds nothing wrong with): a sprite can take its size before its pixels.
struct PictureSides {
    int width = 0;
    int height = 0;
};
std::optional<PictureSides> pictureSidesOf(const std::string& path);

}  // namespace engine
