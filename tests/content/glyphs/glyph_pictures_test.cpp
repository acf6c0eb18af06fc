#include "content/glyphs/glyph_pictures.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "content/glyphs/picture_names.h"
#include "content/glyphs/picture_writer.h"
#include "decoded_png.h"
#include "tracing/data/dot_layout.h"

namespace content::glyphs {
namespace {

using testing::DecodedPng;
using testing::decodePng;
using tracing::GlyphSet;

constexpr double kHitRadius = 40.0;

// Capital A and B and small i have their paths written out by hand; G ends with a stroke of one
// dot that has length; e has a closed eye that thin pieces of stroke must not bridge; 20 has the
// most dots.
const std::vector<GlyphId> kSample{{GlyphSet::capital, 1}, {GlyphSet::capital, 2}, {GlyphSet::capital, 7},
                                   {GlyphSet::small, 9},   {GlyphSet::small, 5},   {GlyphSet::number, 20}};

std::filesystem::path makeTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quillory-glyphs-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    return pattern;
}

std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string describe(GlyphId id) {
    return std::to_string(static_cast<int>(id.set)) + "/" + std::to_string(id.glyph);
}

class GlyphPictures : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        sharedFolder = makeTempFolder();
        writePictures(sharedFolder, kSample, 2);
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(sharedFolder); }

    static DecodedPng load(const std::string& name) {
        std::optional<DecodedPng> png = decodePng(sharedFolder / name);
        if (!png) throw std::runtime_error("cannot decode " + name);
        return std::move(*png);
    }

    static inline std::filesystem::path sharedFolder;
};

TEST_F(GlyphPictures, WritesEveryPictureOfEachGlyphInOneFullFrame) {
    std::size_t expected = 0;
    for (const GlyphId& id : kSample) {
        std::vector<std::string> names{outlinePictureName(id.set, id.glyph)};
        for (int s = 1; s <= tracing::strokes(id.set, id.glyph); ++s) {
            names.push_back(strokePictureName(id.set, id.glyph, s));
        }
        for (int n = 1; n <= tracing::dotCount(id.set, id.glyph); ++n) {
            names.push_back(dotPictureName(id.set, id.glyph, n));
        }
        for (const std::string& name : names) {
            const DecodedPng png = load(name);
            EXPECT_EQ(png.width, 1024) << name;
            EXPECT_EQ(png.height, 768) << name;
        }
        expected += names.size();
    }
    const auto written =
        static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(sharedFolder), {}));
    EXPECT_EQ(written, expected);
}

TEST_F(GlyphPictures, EachDotPictureIsHitOnADiscAroundItsDotAndRedWhereverItIsPainted) {
    for (const GlyphId& id : kSample) {
        const std::vector<tracing::DotPlacement> dots = tracing::dotLayout(id.set, id.glyph);
        for (std::size_t i = 0; i < dots.size(); ++i) {
            const int n = static_cast<int>(i) + 1;
            const std::string name = dotPictureName(id.set, id.glyph, n);
            const DecodedPng png = load(name);
            const tracing::DesignPoint dot = dots[i].point;

            int painted = 0;
            int reddish = 0;
            int missedInDisc = 0;
            for (int py = 0; py < png.height; ++py) {
                for (int px = 0; px < png.width; ++px) {
                    const double dx = px + 0.5 - dot.x;
                    const double dy = (png.height - py - 0.5) - dot.y;
                    if (dx * dx + dy * dy <= kHitRadius * kHitRadius && !png.hits(px, py)) ++missedInDisc;
                    if (png.alpha(px, py) == 0) continue;
                    ++painted;
                    if (png.red(px, py) > 0) ++reddish;
                }
            }
            EXPECT_GT(painted, 0) << name;
            EXPECT_EQ(reddish, painted) << name << ": painted pixels without red";
            EXPECT_TRUE(png.hitsDesignPoint(dot.x, dot.y)) << name;
            EXPECT_EQ(missedInDisc, 0) << name << " (" << describe(id) << ")";
        }
    }
}

TEST_F(GlyphPictures, OutlineLiesUnderEveryDotAndEachGuideStartsOnItsStroke) {
    for (const GlyphId& id : kSample) {
        const DecodedPng outline = load(outlinePictureName(id.set, id.glyph));
        for (const tracing::DotPlacement& dot : tracing::dotLayout(id.set, id.glyph)) {
            const int px = static_cast<int>(dot.point.x);
            const int py = static_cast<int>(768 - dot.point.y);
            EXPECT_EQ(outline.alpha(px, py), 255)
                << describe(id) << " at " << dot.point.x << ", " << dot.point.y;
        }
        for (int s = 1; s <= tracing::strokes(id.set, id.glyph); ++s) {
            const DecodedPng guide = load(strokePictureName(id.set, id.glyph, s));
            const tracing::DesignPoint start = tracing::strokeCentreLine(id.set, id.glyph, s).front();
            EXPECT_EQ(guide.alpha(static_cast<int>(start.x), static_cast<int>(768 - start.y)), 255)
                << describe(id) << " stroke " << s;
        }
    }
}

TEST_F(GlyphPictures, SmallLettersAreDrawnInTheFrameTheyAreStoredIn) {
    // The screen moves them down 68 units; the pictures must not do it a second time.
    const DecodedPng dotOfI = load(dotPictureName(GlyphSet::small, 9, 5));
    EXPECT_TRUE(dotOfI.hitsDesignPoint(582.0, 494.0));
    EXPECT_FALSE(dotOfI.hitsDesignPoint(582.0, 426.0));
}

TEST_F(GlyphPictures, WritesTheSameBytesWhateverTheNumberOfThreads) {
    const std::filesystem::path other = makeTempFolder();
    const std::vector<GlyphId> capitalA{kSample.front()};
    writePictures(other, capitalA, 5);
    int compared = 0;
    for (const auto& entry : std::filesystem::directory_iterator(other)) {
        EXPECT_EQ(bytesOf(entry.path()), bytesOf(sharedFolder / entry.path().filename()))
            << entry.path().filename();
        ++compared;
    }
    std::filesystem::remove_all(other);
    EXPECT_EQ(compared, 1 + 3 + 24);
}

TEST(GlyphPictureWriting, ReportsAFolderItCannotWriteInto) {
    const std::filesystem::path missing =
        std::filesystem::temp_directory_path() / "quillory-no-such-folder" / "res";
    const std::vector<GlyphId> smallI{{GlyphSet::small, 9}};
    EXPECT_THROW(writePictures(missing, smallI, 2), std::runtime_error);
}

TEST(GlyphPictureWriting, RefusesAGlyphOutsideItsSet) {
    // The number screen can be opened with 21 to 26; there is nothing to draw for them.
    const std::filesystem::path folder = makeTempFolder();
    const std::vector<GlyphId> twentyOne{{GlyphSet::number, 21}};
    EXPECT_THROW(writePictures(folder, twentyOne, 1), std::runtime_error);
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace content::glyphs
