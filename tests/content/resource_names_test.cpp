// Every file name the game asks the resource folder for, expanded over its range, must be there.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/content/res_folder.h"
#include "tracing/data/stroke_tables.h"

namespace content_tests {
namespace {

using tracing::GlyphSet;

// A name pattern and the numbers it is filled with: the first over 1 .. count, the second (if
// the pattern has one) over 1 .. inner(first).
struct NamePattern {
    // Either a whole file name, or a printf pattern with one %d, or with two when inner is set.
    const char* pattern;
    int count;
    // Left null when the pattern takes one number or none. expand() tells the cases apart by this
    // alone, so a pattern with two %d needs it set.
    std::function<int(int)> inner = nullptr;
};

// The set is captured by value, because the returned function is kept in the static table long
// after this call has ended.
std::function<int(int)> dotsOf(GlyphSet set) {
    return [set](int g) { return tracing::dotCount(set, g); };
}
std::function<int(int)> strokesOf(GlyphSet set) {
    return [set](int g) { return tracing::strokes(set, g); };
}
// Gives the same inner count whatever the first number is: "obj_%d_%d.png" with count 10 and
// fixed(5) stands for 50 names, obj_1_1.png to obj_10_5.png.
std::function<int(int)> fixed(int n) {
    return [n](int) { return n; };
}

// The table is built at the first call and kept, so the reference stays valid for the rest of the
// run. Glyph rows take their inner counts from the stroke tables, so they follow any change made
// there.
const std::vector<NamePattern>& gameNames() {
    static const std::vector<NamePattern> table{
        // Backgrounds, veils and boards.
        {"splash_bg.png", 1},
        {"default_bg.png", 1},
        {"bg_level.png", 1},
        {"bg_abcd.png", 1},
        {"bg_123.png", 1},
        {"matching_bg.png", 1},
        {"sequence_game_bg.png", 1},
        {"level_completed_bg.png", 1},
        {"overlay.png", 1},
        {"bord.png", 1},
        {"level_completed_popUp.png", 1},
        {"level_completed_popup_Matching.png", 1},
        {"setting_popup.png", 1},
        // Buttons.
        {"btn_settings.png", 1},
        {"btn_home.png", 1},
        {"btn_back.png", 1},
        {"btn_next.png", 1},
        {"btn_retry.png", 1},
        {"btn_level.png", 1},
        {"btn_close.png", 1},
        {"btn_play.png", 1},
        {"btn_grownups.png", 1},
        {"btn_more_games.png", 1},
        {"btn_rate.png", 1},
        {"btn_share.png", 1},
        {"btn_music_on.png", 1},
        {"btn_music_off.png", 1},
        {"btn_sound_on.png", 1},
        {"btn_sound_off.png", 1},
        {"btn_yes_exit.png", 1},
        {"btn_no_exit.png", 1},
        // Menu tiles, titles and marks.
        {"learn_ABC.png", 1},
        {"learn_123.png", 1},
        {"ABC_Tracing2.png", 1},
        {"abc_tracing3.png", 1},
        {"abc_matching1.png", 1},
        {"abc_sequence.png", 1},
        {"123_Tracing.png", 1},
        {"123_matching.png", 1},
        {"123_sequence.png", 1},
        {"titile_select_game.png", 1},
        {"title.png", 1},
        {"logo.png", 1},
        {"loading.png", 1},
        {"hand.png", 1},
        {"line.png", 1},
        // The train.
        {"train.png", 1},
        {"wheel_1.png", 1},
        {"wheel_2.png", 1},
        {"plat.png", 1},
        {"plat_2.png", 1},
        {"train_pata.png", 1},
        // Tiles and pictures.
        {"capital_%d.png", 26},
        {"small_%d.png", 26},
        {"machNumber_%d.png", 20},
        {"animal_%d.png", 26},
        {"obj_%d_%d.png", 10, fixed(5)},
        // The traced glyphs.
        {"backLetter_2_%d.png", 26},
        {"character_%d_2_%d.png", 26, dotsOf(GlyphSet::capital)},
        {"line_%d_2_%d.png", 26, strokesOf(GlyphSet::capital)},
        {"backLetter_1_%d.png", 26},
        {"character_%d_1_%d.png", 26, dotsOf(GlyphSet::small)},
        {"line_%d_1_%d.png", 26, strokesOf(GlyphSet::small)},
        {"number_%d.png", 20},
        {"number_%d_2_%d.png", 20, dotsOf(GlyphSet::number)},
        {"numberLine_%d_2_%d.png", 20, strokesOf(GlyphSet::number)},
        // Voices.
        {"sound_1_%d.mp3", 26},
        {"sound_2_%d.mp3", 26},
        {"n_%d.mp3", 20},
        {"for.mp3", 1},
        {"Excellent.mp3", 1},
        {"GOOD_JOB.mp3", 1},
        {"Well_Done.mp3", 1},
        {"very good.mp3", 1},
        // Effects and music.
        {"btn_click.mp3", 1},
        {"draw.mp3", 1},
        {"victory.mp3", 1},
        {"train_horn.mp3", 1},
        {"main_bg.mp3", 1},
        {"alphabet_bg.mp3", 1},
        {"number_bg.mp3", 1},
        // Particles and the caption font.
        {"mathsBGParticle.plist", 1},
        {"connectPartical.plist", 1},
        {"trainSmak.plist", 1},
        {"mathsPlace.plist", 1},
        {"font.fnt", 1},
    };
    return table;
}

std::vector<std::string> expand(const NamePattern& p) {
    // A count of 1 without an inner range means a literal name, returned without formatting. A
    // one-number pattern with count 1 would therefore keep its %d and be looked for under that
    // name.
    if (p.count == 1 && !p.inner) return {p.pattern};
    std::vector<std::string> names;
    for (int a = 1; a <= p.count; ++a) {
        if (!p.inner) {
            // The second number falls back to formatName's default 0, which a pattern with a
            // single %d leaves unread.
            names.push_back(formatName(p.pattern, a));
            continue;
        }
        const int n = p.inner(a);
        // Without this check a glyph with no dots or strokes would just add no names, and the test
        // would pass over it. It is an EXPECT because gtest's ASSERT macros cannot be used in a
        // function that returns a value.
        EXPECT_GT(n, 0) << p.pattern << " has nothing for " << a;
        for (int b = 1; b <= n; ++b) names.push_back(formatName(p.pattern, a, b));
    }
    return names;
}

TEST(ResourceNames, EveryNameTheGameUsesIsInTheResourceFolder) {
    // Counts the names looked at, so that a table that expands to too little fails at the end
    // instead of passing for want of anything to check.
    int checked = 0;
    for (const NamePattern& p : gameNames()) {
        for (const std::string& name : expand(p)) {
            EXPECT_TRUE(std::filesystem::is_regular_file(resFile(name))) << name << " is missing";
            // file_size throws for a file that is not there, so existence is asked first and a
            // missing file counts as 0 bytes. It then fails both expectations, and the loop goes
            // on to report the other names.
            EXPECT_GT(std::filesystem::exists(resFile(name)) ? std::filesystem::file_size(resFile(name)) : 0u,
                      0u)
                << name << " is empty";
            ++checked;
        }
    }
    // 26 + 26 + 20 glyph outlines alone; the whole pack is far more.
    EXPECT_GT(checked, 1000);
}

// These names are written out, not taken from dotCount or strokes: if a table lost its last
// entries, the test above would only look for fewer files and still pass.
TEST(ResourceNames, EveryGlyphHasItsStrokesAndDots) {
    // The widest rows of the stroke tables: number 20 has 27 dots, number 18 six strokes.
    EXPECT_TRUE(std::filesystem::exists(resFile("number_20_2_27.png")));
    EXPECT_TRUE(std::filesystem::exists(resFile("numberLine_18_2_6.png")));
    // One past the last dot: a file here would mean that more dots were drawn than the 27 of
    // number 20.
    EXPECT_FALSE(std::filesystem::exists(resFile("number_20_2_28.png")));
}

}  // namespace
}  // namespace content_tests
