// Pictures read a row at a time give what SDL2_image gives for every kind of PNG (and other
// formats go through it), find the trimmed area as rows arrive, and hold memory only for the
// rows that are not transparent black; a picture over the limits is refused by either reader.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/picture_decoding.h"
#include "engine/core/picture_trim.h"

namespace {

const std::string kData = QUILLORY_PERFORMANCE_TEST_DATA;

// A picture of 40 x 30 pixels, transparent but for a square of (200, 40, 30) at 10..19, 8..15 and
// one half-transparent green pixel, in every kind of PNG (its opaque kinds on a background), and
// one BMP for the other reader.
struct Kind {
    const char* file;
    bool opaque;
};
constexpr Kind kKinds[] = {{"rgba8.png", false},   {"rgba16.png", false},    {"interlaced.png", false},
                           {"palette.png", false}, {"grayalpha.png", false}, {"rgb.png", true},
                           {"gray4.png", true},    {"opaque.bmp", true}};

class EveryKind : public ::testing::TestWithParam<Kind> {};

TEST_P(EveryKind, GivesWhatSdlImageGives) {
    const std::string path = kData + "/" + GetParam().file;
    std::vector<engine::DecodedPicture> decoded = engine::decodePictures({path}, true);
    ASSERT_EQ(decoded.size(), 1u);
    const engine::DecodedPicture& picture = decoded.front();
    ASSERT_NE(picture.surface, nullptr) << picture.error;
    const Uint32 format = GetParam().opaque ? SDL_PIXELFORMAT_BGRA32 : SDL_PIXELFORMAT_RGBA32;
    EXPECT_EQ(picture.surface->format->format, format);
    EXPECT_EQ(picture.opaque, GetParam().opaque);

    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* reference = SDL_ConvertSurfaceFormat(loaded, format, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(reference, nullptr);
    ASSERT_EQ(picture.surface->w, reference->w);
    ASSERT_EQ(picture.surface->h, reference->h);
    for (int y = 0; y < reference->h; ++y) {
        const auto* mine = static_cast<const std::uint8_t*>(picture.surface->pixels) +
                           std::ptrdiff_t{y} * picture.surface->pitch;
        const auto* theirs =
            static_cast<const std::uint8_t*>(reference->pixels) + std::ptrdiff_t{y} * reference->pitch;
        for (int x = 0; x < reference->w * 4; ++x) {
            // A transparent pixel's colour is nobody's business.
            if (theirs[(x / 4) * 4 + 3] == 0 && mine[(x / 4) * 4 + 3] == 0) continue;
            ASSERT_EQ(mine[x], theirs[x]) << "pixel (" << x / 4 << ", " << y << ") byte " << x % 4;
        }
    }
    EXPECT_EQ(picture.kept, GetParam().opaque ? std::nullopt : engine::trimmedArea(*reference));
    SDL_FreeSurface(reference);
}

INSTANTIATE_TEST_SUITE_P(Files, EveryKind, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind>& test) {
                             std::string name = test.param.file;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

TEST(PictureDecoding, DamagedAndMissingFilesAreToldNotRead) {
    const std::string cut = ::testing::TempDir() + "quillory-cut.png";
    {
        FILE* whole = std::fopen((kData + "/rgba8.png").c_str(), "rb");
        ASSERT_NE(whole, nullptr);
        std::vector<char> bytes(200);
        const std::size_t read = std::fread(bytes.data(), 1, bytes.size(), whole);
        std::fclose(whole);
        FILE* part = std::fopen(cut.c_str(), "wb");
        std::fwrite(bytes.data(), 1, read / 2, part);
        std::fclose(part);
    }
    for (const engine::DecodedPicture& picture :
         engine::decodePictures({cut, kData + "/no_such_picture.png"}, true)) {
        EXPECT_EQ(picture.surface, nullptr);
        EXPECT_FALSE(picture.error.empty());
    }
    std::remove(cut.c_str());
}

// Whole, valid pictures one column over the limit: each reader would read them, so only the
// header check stands between them and their pixels.
TEST(PictureDecoding, PicturesOverTheLimitsAreRefusedByEitherReader) {
    SDL_Surface* wide = SDL_CreateRGBSurfaceWithFormat(0, 4097, 1, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(wide, nullptr) << SDL_GetError();
    const std::string png = ::testing::TempDir() + "quillory-wide.png";
    const std::string bmp = ::testing::TempDir() + "quillory-wide.bmp";
    ASSERT_EQ(IMG_SavePNG(wide, png.c_str()), 0) << IMG_GetError();
    ASSERT_EQ(SDL_SaveBMP(wide, bmp.c_str()), 0) << SDL_GetError();
    SDL_FreeSurface(wide);
    for (const engine::DecodedPicture& picture : engine::decodePictures({png, bmp}, true)) {
        EXPECT_EQ(picture.surface, nullptr);
        EXPECT_FALSE(picture.memory);
        EXPECT_NE(picture.error.find("4097 x 1 pixels, over the limit"), std::string::npos) << picture.error;
    }
    std::remove(png.c_str());
    std::remove(bmp.c_str());
}

// A full-window dot picture (transparent but for one dot) holds memory for its dot's rows only.
TEST(PictureDecoding, RowsOfTransparentBlackTakeNoMemory) {
    const std::string dot = std::string(QUILLORY_TEST_RES_DIR) + "/character_1_2_1.png";
    std::vector<engine::DecodedPicture> decoded = engine::decodePictures({dot}, true);
    const engine::DecodedPicture& picture = decoded.front();
    ASSERT_NE(picture.surface, nullptr) << picture.error;
    ASSERT_TRUE(picture.kept.has_value());
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t pages = (picture.memory.size() + page - 1) / page;
    std::vector<unsigned char> resident(pages);
    ASSERT_EQ(mincore(picture.memory.data(), picture.memory.size(), resident.data()), 0);
    std::size_t residentPages = 0;
    for (const unsigned char flags : resident) residentPages += flags & 1;
    const std::size_t keptRows = static_cast<std::size_t>(picture.kept->height);
    const std::size_t rowPages = (static_cast<std::size_t>(picture.surface->pitch) + page - 1) / page;
    EXPECT_LE(residentPages, (keptRows + 2) * rowPages) << "of " << pages << " pages";
    EXPECT_LT(residentPages * 8, pages);
}

}  // namespace
