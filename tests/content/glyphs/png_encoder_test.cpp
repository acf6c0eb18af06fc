#include "content/glyphs/png_encoder.h"

#include <gtest/gtest.h>

#include "decoded_png.h"

namespace content::glyphs {
namespace {

// Rows that exercise the row filter: flat runs, steps in every channel, wrap-around differences
// and a fully transparent row between painted ones.
std::vector<std::uint8_t> patternPixels(int width, int height) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (y == 2) {
                rgba.insert(rgba.end(), {0, 0, 0, 0});
                continue;
            }
            rgba.push_back(static_cast<std::uint8_t>(x * 37 + y));
            rgba.push_back(static_cast<std::uint8_t>(x < width / 2 ? 255 : 3));
            rgba.push_back(static_cast<std::uint8_t>(255 - x * y));
            rgba.push_back(static_cast<std::uint8_t>(x % 3 == 0 ? 0 : 128 + y));
        }
    }
    return rgba;
}

TEST(PngEncoder, DecodesToTheSamePixelsForEveryPicture) {
    PngEncoder encoder;  // reused, as the writer does
    for (const auto& [width, height] : {std::pair{9, 5}, std::pair{1, 1}, std::pair{40, 3}}) {
        const std::vector<std::uint8_t> pixels = patternPixels(width, height);
        const std::span<const std::uint8_t> png = encoder.encode(pixels, width, height);
        const auto decoded = testing::decodePng(std::vector<std::uint8_t>(png.begin(), png.end()));
        ASSERT_TRUE(decoded.has_value()) << width << " x " << height;
        EXPECT_EQ(decoded->width, width);
        EXPECT_EQ(decoded->height, height);
        EXPECT_EQ(decoded->rgba, pixels) << width << " x " << height;
    }
}

TEST(PngEncoder, RefusesABufferOfTheWrongSize) {
    PngEncoder encoder;
    const std::vector<std::uint8_t> pixels(std::size_t{4} * 6);
    EXPECT_THROW(encoder.encode(pixels, 2, 2), std::invalid_argument);
    EXPECT_THROW(encoder.encode(pixels, 0, 6), std::invalid_argument);
}

}  // namespace
}  // namespace content::glyphs
