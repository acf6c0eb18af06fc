// The glyph pictures as the tracing screens show them: every painted pixel clear of the window's
// edges, no piece of border shut inside an outline, and nothing of a taken dot seen off the glyph.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "content/glyphs/picture_names.h"
#include "tests/content/decoded_picture.h"
#include "tests/content/res_folder.h"
#include "tracing/data/glyph_placement.h"
#include "tracing/data/stroke_tables.h"

namespace content_tests {
namespace {

using tracing::GlyphSet;

// Design units between a glyph picture's painted pixels and each window edge.
constexpr float kEdgeMargin = 12.0f;

std::string glyphName(GlyphSet set, int glyph) {
    switch (set) {
        case GlyphSet::capital:
            return std::string("capital ") + static_cast<char>('A' + glyph - 1);
        case GlyphSet::small:
            return std::string("small ") + static_cast<char>('a' + glyph - 1);
        case GlyphSet::number:
            break;
    }
    return "number " + std::to_string(glyph);
}

std::vector<std::string> picturesOf(GlyphSet set, int glyph) {
    std::vector<std::string> names{content::glyphs::outlinePictureName(set, glyph)};
    for (int s = 1; s <= tracing::strokes(set, glyph); ++s)
        names.push_back(content::glyphs::strokePictureName(set, glyph, s));
    for (int n = 1; n <= tracing::dotCount(set, glyph); ++n)
        names.push_back(content::glyphs::dotPictureName(set, glyph, n));
    return names;
}

// The pixels of a picture with any opacity at all, as a box of picture pixels (rows from the top,
// the last row and column included); empty when nothing is painted.
struct PaintedBox {
    int left = 0, top = 0, right = -1, bottom = -1;
    bool empty() const { return right < left; }
};

PaintedBox paintedBox(const DecodedPicture& picture) {
    PaintedBox box{picture.width(), picture.height(), -1, -1};
    const std::vector<std::uint8_t>& rgba = picture.rgba();
    for (int y = 0; y < picture.height(); ++y) {
        const std::uint8_t* row = rgba.data() + static_cast<std::size_t>(y) * picture.width() * 4;
        for (int x = 0; x < picture.width(); ++x) {
            if (row[x * 4 + 3] == 0) continue;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
        }
    }
    return box;
}

struct Glyph {
    GlyphSet set;
    int index;
};

std::vector<Glyph> everyGlyph() {
    std::vector<Glyph> glyphs;
    for (const GlyphSet set : {GlyphSet::capital, GlyphSet::small, GlyphSet::number}) {
        for (int index = 1; index <= tracing::glyphCount(set); ++index) glyphs.push_back({set, index});
    }
    return glyphs;
}

class GlyphFrame : public ::testing::TestWithParam<Glyph> {};

// The pictures are drawn at the window's height whatever its width, so the space above and below
// a glyph is the same at every landscape shape, and the space beside it only grows from 4:3 on:
// the two ends of the range the game is played on stand for all shapes between.
TEST_P(GlyphFrame, EveryPictureKeepsClearOfTheWindowEdgesFrom4By3To21By9) {
    const auto [set, glyph] = GetParam();
    const tracing::WindowSize windows[] = {{1024, 768}, {2520, 1080}};
    for (const std::string& name : picturesOf(set, glyph)) {
        const DecodedPicture picture(resFile(name));
        ASSERT_FALSE(picture.empty()) << name;
        const PaintedBox box = paintedBox(picture);
        if (box.empty()) continue;
        // The stored frame's coordinates of the box's outer edges (y up).
        const tracing::DesignPoint lowerLeft{static_cast<float>(box.left),
                                             static_cast<float>(picture.height() - box.bottom - 1)};
        const tracing::DesignPoint upperRight{static_cast<float>(box.right + 1),
                                              static_cast<float>(picture.height() - box.top)};
        for (const tracing::WindowSize window : windows) {
            const tracing::GlyphPlacement placement(set, window);
            const float margin = kEdgeMargin * placement.scale();
            const tracing::DesignPoint low = placement.toWindow(lowerLeft);
            const tracing::DesignPoint high = placement.toWindow(upperRight);
            const std::string where = name + " on " + std::to_string(static_cast<int>(window.width)) + " x " +
                                      std::to_string(static_cast<int>(window.height));
            EXPECT_GE(low.x, margin) << where;
            EXPECT_GE(low.y, margin) << where;
            EXPECT_LE(high.x, window.width - margin) << where;
            EXPECT_LE(high.y, window.height - margin) << where;
        }
    }
}

// An outline is a light body inside a darker border. Wherever two parts of a glyph come close
// without quite merging (the hook of a g under its bowl), a piece of border can be left shut in
// by body on every side, or round a hole too small to read as one. Every piece of border must lie
// along the glyph's outside or round a counter that shows.
class OutlinePixels {
  public:
    explicit OutlinePixels(const DecodedPicture& picture)
        : pixelWidth(picture.width()),
          pixelHeight(picture.height()),
          kinds(static_cast<std::size_t>(pixelWidth) * pixelHeight) {
        const std::vector<std::uint8_t>& rgba = picture.rgba();
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            const std::uint8_t red = rgba[i * 4], alpha = rgba[i * 4 + 3];
            // Seen through: transparent, or only the faint shadow. Border: opaque and nearer the
            // border's blue-grey than the body's cream.
            kinds[i] = alpha < 128 ? kOpen : red < 184 ? kBorder : kBody;
        }
    }

    // Pieces of border that touch no open area of at least kMinCounter pixels.
    int shutInBorderPieces() const {
        const std::vector<int> openArea = areasOf(kOpen);
        std::vector<int> pieces(kinds.size(), 0);
        int shutIn = 0;
        for (std::size_t start = 0; start < kinds.size(); ++start) {
            if (kinds[start] != kBorder || pieces[start] != 0) continue;
            bool touchesCounter = false;
            flood(start, kBorder, pieces, 1, [&](std::size_t i) {
                const int x = static_cast<int>(i % pixelWidth), y = static_cast<int>(i / pixelWidth);
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= pixelWidth || ny >= pixelHeight) continue;
                        if (openArea[static_cast<std::size_t>(ny) * pixelWidth + nx] >= kMinCounter)
                            touchesCounter = true;
                    }
                }
            });
            if (!touchesCounter) ++shutIn;
        }
        return shutIn;
    }

  private:
    static constexpr int kMinCounter = 60;
    enum Kind : std::uint8_t { kOpen, kBorder, kBody };

    // Marks the 4-connected area of one kind from `start` with `mark`, visiting each pixel.
    template <class Visit>
    void flood(std::size_t start, Kind kind, std::vector<int>& marks, int mark, Visit visit) const {
        std::vector<std::size_t> todo{start};
        marks[start] = mark;
        while (!todo.empty()) {
            const std::size_t i = todo.back();
            todo.pop_back();
            visit(i);
            const std::size_t x = i % pixelWidth;
            const auto push = [&](std::size_t n) {
                if (kinds[n] != kind || marks[n] != 0) return;
                marks[n] = mark;
                todo.push_back(n);
            };
            if (x + 1 < static_cast<std::size_t>(pixelWidth)) push(i + 1);
            if (x > 0) push(i - 1);
            if (i + pixelWidth < kinds.size()) push(i + pixelWidth);
            if (i >= static_cast<std::size_t>(pixelWidth)) push(i - pixelWidth);
        }
    }

    // For every pixel of the kind, the size of its connected area; 0 elsewhere.
    std::vector<int> areasOf(Kind kind) const {
        std::vector<int> label(kinds.size(), 0);
        std::vector<int> sizes{0};
        for (std::size_t start = 0; start < kinds.size(); ++start) {
            if (kinds[start] != kind || label[start] != 0) continue;
            int size = 0;
            flood(start, kind, label, static_cast<int>(sizes.size()), [&size](std::size_t) { ++size; });
            sizes.push_back(size);
        }
        std::vector<int> area(kinds.size(), 0);
        for (std::size_t i = 0; i < kinds.size(); ++i) area[i] = sizes[static_cast<std::size_t>(label[i])];
        return area;
    }

    int pixelWidth;
    int pixelHeight;
    std::vector<Kind> kinds;
};

TEST_P(GlyphFrame, NoPieceOfBorderIsShutInsideItsOutline) {
    const auto [set, glyph] = GetParam();
    const std::string name = content::glyphs::outlinePictureName(set, glyph);
    const DecodedPicture picture(resFile(name));
    ASSERT_FALSE(picture.empty()) << name;
    EXPECT_EQ(OutlinePixels(picture).shutInBorderPieces(), 0) << name;
}

// A taken dot is drawn over everything but the hand and the buttons. What of it can be seen lies
// on the outline's body and border; the halo round it that widens its hit area is not seen.
TEST_P(GlyphFrame, TakenDotsShowOnlyOnTheGlyph) {
    constexpr std::uint8_t kUnseen = 3;
    const auto [set, glyph] = GetParam();
    const DecodedPicture outline(resFile(content::glyphs::outlinePictureName(set, glyph)));
    ASSERT_FALSE(outline.empty());
    for (int n = 1; n <= tracing::dotCount(set, glyph); ++n) {
        const std::string name = content::glyphs::dotPictureName(set, glyph, n);
        const DecodedPicture dot(resFile(name));
        ASSERT_FALSE(dot.empty()) << name;
        int outside = 0;
        const std::vector<std::uint8_t>& dotPixels = dot.rgba();
        const std::vector<std::uint8_t>& outlinePixels = outline.rgba();
        for (std::size_t i = 3; i < dotPixels.size(); i += 4) {
            if (dotPixels[i] > kUnseen && outlinePixels[i] < 255) ++outside;
        }
        EXPECT_EQ(outside, 0) << name << ": pixels seen off the glyph";
    }
}

INSTANTIATE_TEST_SUITE_P(Glyphs, GlyphFrame, ::testing::ValuesIn(everyGlyph()), [](const auto& test) {
    std::string name = glyphName(test.param.set, test.param.index);
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
});

}  // namespace
}  // namespace content_tests
