// The pictures fit the places the game puts things on them and the sizes it draws them at.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/content/decoded_picture.h"
#include "tests/content/res_folder.h"
#include "tracing/data/hand_picture.h"

namespace content_tests {
namespace {

bool opaque(DecodedPicture::Rgba p) {
    return p.a > 200;
}
bool clear(DecodedPicture::Rgba p) {
    return p.a < 20;
}

TEST(PictureFit, FullWindowPicturesCoverTheDesignFrame) {
    for (const char* name :
         {"splash_bg.png", "default_bg.png", "bg_abcd.png", "bg_123.png", "matching_bg.png",
          "sequence_game_bg.png", "level_completed_bg.png", "overlay.png"}) {
        const DecodedPicture picture(resFile(name));
        EXPECT_EQ(picture.width(), 1024) << name;
        EXPECT_EQ(picture.height(), 768) << name;
    }
    // The menus' background is drawn at the design scale, not stretched: it is wide enough for a
    // 21:9 window (3440 x 1440).
    const DecodedPicture menu(resFile("bg_level.png"));
    EXPECT_EQ(menu.height(), 768);
    EXPECT_GE(menu.width(), 768 * 3440 / 1440);
    for (const char* name : {"splash_bg.png", "default_bg.png", "bg_level.png", "bg_abcd.png", "bg_123.png",
                             "matching_bg.png", "sequence_game_bg.png"}) {
        const DecodedPicture picture(resFile(name));
        for (auto [x, y] : {std::pair{0, 0}, {1023, 767}, {512, 384}, {0, 767}})
            EXPECT_EQ(picture.at(x, y).a, 255) << name << " is not opaque at " << x << "," << y;
    }
}

TEST(PictureFit, VeilsLetTheScreenBelowShowThrough) {
    for (const char* name : {"overlay.png", "level_completed_bg.png"}) {
        const DecodedPicture veil(resFile(name));
        for (auto [x, y] : {std::pair{5, 5}, {512, 700}, {1000, 760}}) {
            const auto a = veil.at(x, y).a;
            EXPECT_GT(a, 60) << name << " at " << x << "," << y;
            EXPECT_LT(a, 230) << name << " at " << x << "," << y;
        }
    }
}

// The matching game scales the line's height by distance / 697 from its top edge down.
TEST(PictureFit, TheMatchingLineIs697PixelsFromEndToEnd) {
    const DecodedPicture line(resFile("line.png"));
    ASSERT_EQ(line.height(), 697);
    EXPECT_LE(line.width(), 24);
    const int middle = line.width() / 2;
    EXPECT_TRUE(opaque(line.at(middle, 2)));
    EXPECT_TRUE(opaque(line.at(middle, 694)));
    for (int y = 0; y < line.height(); y += 17) EXPECT_TRUE(opaque(line.at(middle, y))) << "gap at " << y;
}

// Smoke leaves the chimney top at (109.5, 229) and the pictures stand on the wagon decks at y 87,
// all in the train picture's pixels from its bottom-left corner.
TEST(PictureFit, TheTrainHasItsChimneyAndDecksWhereTheGameUsesThem) {
    const DecodedPicture train(resFile("train.png"));
    ASSERT_FALSE(train.empty());
    EXPECT_TRUE(opaque(train.atFromBottom(109.5, 224))) << "no chimney under the smoke";
    EXPECT_TRUE(clear(train.atFromBottom(109.5, 236))) << "the chimney rises past the smoke";
    for (double x : {446.0, 617.0, 786.0, 956.0}) {
        EXPECT_TRUE(opaque(train.atFromBottom(x, 84))) << "no deck under x " << x;
        EXPECT_TRUE(clear(train.atFromBottom(x, 91))) << "something stands on the deck at x " << x;
    }
}

// Where the topmost row of opaque pixels in a column is, counted from the picture's bottom.
double topFromBottom(const DecodedPicture& p, int x) {
    for (int y = 0; y < p.height(); ++y)
        if (opaque(p.at(x, y))) return p.height() - y;
    return 0;
}

// The wheels are centred on y 20.5 (engine) and 14.5 (wagons) of the train, drawn at (509, 417)
// with its centre there; the track at (512, 297). Their bottoms must meet the rail.
TEST(PictureFit, TheWheelsRunOnTheRail) {
    const DecodedPicture train(resFile("train.png")), track(resFile("train_pata.png"));
    const DecodedPicture engineWheel(resFile("wheel_1.png")), wagonWheel(resFile("wheel_2.png"));
    ASSERT_FALSE(train.empty() || track.empty() || engineWheel.empty() || wagonWheel.empty());
    const double trainBottom = 417 - train.height() / 2.0;
    const double rail = 297 - track.height() / 2.0 + topFromBottom(track, 512);
    EXPECT_NEAR(trainBottom + 20.5 - engineWheel.height() / 2.0, rail, 3.0);
    EXPECT_NEAR(trainBottom + 14.5 - wagonWheel.height() / 2.0, rail, 3.0);
}

// Buttons and pictures sit on the boards at these points (board pixels from the bottom left).
TEST(PictureFit, BoardsHoldTheirButtons) {
    struct Place {
        const char* board;
        double x, y;
    };
    const std::vector<Place> places{
        {"setting_popup.png", 78.5, 227.5},
        {"setting_popup.png", 199.5, 227.5},
        {"setting_popup.png", 319.5, 227.5},
        {"setting_popup.png", 78.5, 99.5},
        {"setting_popup.png", 199.5, 99.5},
        {"setting_popup.png", 319.5, 99.5},
        {"level_completed_popUp.png", 77.5, 94.5},
        {"level_completed_popUp.png", 377, 94.5},
        {"level_completed_popUp.png", 225, 365},
        {"level_completed_popUp.png", 223.75, 211.3},
        {"level_completed_popup_Matching.png", 92.5, 142.5},
        {"level_completed_popup_Matching.png", 364, 142.5},
        {"bord.png", 245, 513},
        {"bord.png", 717.5, 152},
    };
    for (const Place& p : places) {
        const DecodedPicture board(resFile(p.board));
        EXPECT_TRUE(opaque(board.atFromBottom(p.x, p.y))) << p.board << " at " << p.x << "," << p.y;
    }
    // The board carries the four rows of the matching game with a margin.
    const DecodedPicture board(resFile("bord.png"));
    EXPECT_GE(board.width(), 900);
    EXPECT_GE(board.height(), 620);
}

// The sequence hint anchors the hand at its top-left corner: that is where the finger points. The
// tracing screens hold it by its fingertip: on the finger, at its very end, the first of the glove
// met coming from the corner.
TEST(PictureFit, TheHandPointsFromItsTopLeftCorner) {
    const DecodedPicture hand(resFile("hand.png"));
    ASSERT_FALSE(hand.empty());
    bool tip = false;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) tip = tip || opaque(hand.at(x, y));
    EXPECT_TRUE(tip);
    EXPECT_TRUE(clear(hand.at(hand.width() - 2, 1)));

    const int tipX = static_cast<int>(tracing::kHandFingertipX),
              tipY = static_cast<int>(tracing::kHandFingertipY);
    EXPECT_TRUE(opaque(hand.at(tipX, tipY)));
    double nearest = 1e9;
    int nearestX = 0, nearestY = 0;
    for (int y = 0; y < hand.height(); ++y) {
        for (int x = 0; x < hand.width(); ++x) {
            if (!opaque(hand.at(x, y)) || std::hypot(x, y) >= nearest) continue;
            nearest = std::hypot(x, y);
            nearestX = x;
            nearestY = y;
        }
    }
    EXPECT_LT(std::hypot(nearestX - tipX, nearestY - tipY), 5.0)
        << "the glove's end is at " << nearestX << ", " << nearestY;
}

// Letter and numeral tiles are drawn at 0.6 and 0.65 in rows 120 apart: they must not be larger
// than the row, and must show something bright in the middle.
TEST(PictureFit, TilesFitTheRowsTheyAreShownIn) {
    for (const char* pattern : {"capital_%d.png", "small_%d.png", "machNumber_%d.png"}) {
        for (int n : {1, 9, 20}) {
            const DecodedPicture tile(resFile(formatName(pattern, n)));
            EXPECT_LE(tile.height() * 0.65, 120) << formatName(pattern, n);
            EXPECT_TRUE(opaque(tile.at(tile.width() / 2, tile.height() / 2))) << formatName(pattern, n);
        }
    }
    // The matching board's right column: rows 121 apart at x 717.5, inside the board's frame,
    // whose inner edge is at x 898.
    const DecodedPicture objects(resFile("obj_10_5.png"));
    EXPECT_LT(objects.height(), 121);
    EXPECT_LE(717.5 + objects.width() / 2.0, 898);
}

}  // namespace
}  // namespace content_tests
