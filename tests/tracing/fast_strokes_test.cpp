// A child's quick stroke moves farther between two touch events than a dot is long. The screen
// tests the stretch a finger went along since its last event, so a quick stroke takes every dot
// it passes over, and a jump takes only the due dots it passes over, in order.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/director.h"
#include "tests/tracing/tracing_play.h"
#include "tracing/data/dot_layout.h"
#include "tracing/tools/finger_path.h"

namespace game {

namespace {

using tracing::DesignPoint;
using tracing::GlyphSet;

constexpr float kEventsPerSecond = 60.0f;

// Where a finger moving along the line at an even speed is at each event: a point every `step`
// units of arc length from the start, and the end.
std::vector<DesignPoint> atEvenSpeed(const std::vector<DesignPoint>& line, float step) {
    std::vector<DesignPoint> events;
    if (line.empty()) return events;
    events.push_back(line.front());
    double sinceLast = 0.0;
    for (std::size_t i = 1; i < line.size(); ++i) {
        const DesignPoint a = line[i - 1], b = line[i];
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        double along = step - sinceLast;
        for (; along <= length; along += step) {
            const double t = along / length;
            events.push_back(
                {static_cast<float>(a.x + (b.x - a.x) * t), static_cast<float>(a.y + (b.y - a.y) * t)});
        }
        sinceLast = length - (along - step);
    }
    if (!(events.back() == line.back())) events.push_back(line.back());
    return events;
}

struct Window {
    int width;
    int height;
};

// A glyph, the finger's speed in design units a second, and the window.
using QuickCase = std::tuple<Glyph, float, Window>;

class QuickStroke : public ::testing::TestWithParam<QuickCase> {};

TEST_P(QuickStroke, TakesEveryDotInOrder) {
    const auto [glyph, speed, window] = GetParam();
    GameHarness game(window.width, window.height);
    TracingPlay play{game};
    TracingScreen* screen = play.open(glyph);
    ASSERT_NE(screen, nullptr);
    const int dots = tracing::dotCount(glyph.set, glyph.index);

    // Touches are delivered while the frame loop stands still: timers wait meanwhile.
    engine::Director::getInstance().stopAnimation();
    int events = 0;
    // A dense line, then where the quick finger is at each event along it.
    for (const tracing::FingerStroke& stroke : tracing::fingerStrokes(glyph.set, glyph.index, 1.0f)) {
        const std::vector<DesignPoint> path = atEvenSpeed(stroke.points, speed / kEventsPerSecond);
        engine::Vec2 at = play.pixelOf(path.front());
        game.touchDown(at.x, at.y);
        for (std::size_t i = 1; i < path.size(); ++i) {
            at = play.pixelOf(path[i]);
            game.touchMove(at.x, at.y);
            ++events;
        }
        game.touchUp(at.x, at.y);
    }
    engine::Director::getInstance().startAnimation();

    EXPECT_EQ(screen->getNextDot(), dots + 1) << events << " moves for " << dots << " dots";
    EXPECT_TRUE(screen->isComplete());
    EXPECT_EQ(play.praises(), 1u);
    // Each dot advanced the due dot by one, in writing order.
    std::vector<std::string> logged;
    for (const TraceLine& line : game.trace().find("log")) {
        const std::string text = line.field("text").value_or("");
        if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos)
            logged.push_back(text);
    }
    std::vector<std::string> inOrder;
    for (int next = 2; next <= dots + 1; ++next) inOrder.push_back(std::to_string(next));
    EXPECT_EQ(logged, inOrder);
}

// Capitals with straight strokes, corners and long curves; small letters with dots, hooks and
// descenders; two-digit numbers, whose digits are narrower than a single one. At 3,000 units a
// second most events land on each dot; at 6,000 most dots lie between two events. On a 4:3, a
// 20:9 and a 5:3 window.
const Glyph kQuickGlyphs[] = {
    {GlyphSet::capital, 1},  {GlyphSet::capital, 3},  {GlyphSet::capital, 7},  {GlyphSet::capital, 13},
    {GlyphSet::capital, 17}, {GlyphSet::capital, 19}, {GlyphSet::capital, 23}, {GlyphSet::small, 1},
    {GlyphSet::small, 5},    {GlyphSet::small, 7},    {GlyphSet::small, 9},    {GlyphSet::small, 10},
    {GlyphSet::small, 13},   {GlyphSet::small, 19},   {GlyphSet::small, 25},   {GlyphSet::number, 8},
    {GlyphSet::number, 10},  {GlyphSet::number, 11},  {GlyphSet::number, 13},  {GlyphSet::number, 18},
    {GlyphSet::number, 20},
};

INSTANTIATE_TEST_SUITE_P(
    Glyphs, QuickStroke,
    ::testing::Combine(::testing::ValuesIn(kQuickGlyphs), ::testing::Values(3000.0f, 6000.0f),
                       ::testing::Values(Window{1024, 768}, Window{2400, 1080}, Window{800, 480})),
    [](const auto& test) {
        const Window window = std::get<2>(test.param);
        return glyphName(std::get<0>(test.param)) + "_at_" +
               std::to_string(static_cast<int>(std::get<1>(test.param))) + "_on_" +
               std::to_string(window.width) + "x" + std::to_string(window.height);
    });

// ---- jumps ----

// Capital A: stroke 1 is the left slant, dots 1 to 10 from the foot up to the apex, where stroke
// 2 starts with dot 11; stroke 3 is the bar.
class Jump : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_NE(screen = play.open({GlyphSet::capital, 1}), nullptr); }

    // One move from a to b (screen points) with the finger put down on a.
    void jump(engine::Vec2 a, engine::Vec2 b) {
        const engine::Vec2 from = game.windowPixel(a), to = game.windowPixel(b);
        game.touchDown(from.x, from.y);
        game.touchMove(to.x, to.y);
        game.touchUp(to.x, to.y);
    }
    std::vector<int> takenDots() const {
        std::vector<int> taken;
        for (int dot = 1; dot <= tracing::dotCount(GlyphSet::capital, 1); ++dot) {
            if (play.dot(dot)->getLocalZOrder() == 1) taken.push_back(dot);
        }
        return taken;
    }
    static std::vector<int> dotsUpTo(int last) {
        std::vector<int> dots;
        for (int dot = 1; dot <= last; ++dot) dots.push_back(dot);
        return dots;
    }

    GameHarness game{384, 288};
    TracingPlay play{game};
    TracingScreen* screen = nullptr;
};

TEST_F(Jump, UpAStrokeInOneMoveTakesEveryDotOfIt) {
    jump(play.centreOfDot(1), play.centreOfDot(10));
    // The apex also lies on dot 11, the first of the next stroke.
    const int due = play.dueAfterTouch(play.centreOfDot(10), 11);
    EXPECT_EQ(takenDots(), dotsUpTo(due - 1));
    EXPECT_EQ(screen->getNextDot(), due);
}

// Down the stroke, the finger meets dot 1 last: dots 10 to 3, met before it, are not taken.
TEST_F(Jump, DownAStrokeTakesOnlyTheDueDotAtItsEnd) {
    const engine::Vec2 below = play.centreOfDot(1) + (play.centreOfDot(1) - play.centreOfDot(2));
    jump(play.centreOfDot(10), below);
    const std::vector<int> taken = takenDots();
    ASSERT_FALSE(taken.empty());
    EXPECT_LE(taken.size(), 2u) << "dot 1 and at most its neighbour under the point where dot 1 is met";
    EXPECT_EQ(taken, dotsUpTo(static_cast<int>(taken.size())));
}

// Along the bar, over both slants but not over dot 1: nothing is taken.
TEST_F(Jump, AcrossTheGlyphPastTheDueDotTakesNothing) {
    const int barFirst = tracing::dotsOfStroke(GlyphSet::capital, 1, 3).first;
    const int barLast = tracing::dotsOfStroke(GlyphSet::capital, 1, 3).last;
    const engine::Vec2 left = play.centreOfDot(barFirst), right = play.centreOfDot(barLast);
    const engine::Vec2 beyond = (right - left) * 0.5f;
    jump(left - beyond, right + beyond);
    EXPECT_TRUE(takenDots().empty());
    EXPECT_EQ(screen->getNextDot(), 1);
}

// Dot 1 due, the finger jumps from dot 1 across to the bar: it takes dot 1 and the dots after it
// that the stretch passes in order, and none of the bar.
TEST_F(Jump, FromTheDueDotTakesItAndNoDotOfALaterStroke) {
    const int barFirst = tracing::dotsOfStroke(GlyphSet::capital, 1, 3).first;
    jump(play.centreOfDot(1), play.centreOfDot(barFirst + 1));
    const std::vector<int> taken = takenDots();
    ASSERT_FALSE(taken.empty());
    EXPECT_EQ(taken, dotsUpTo(static_cast<int>(taken.size())));
    EXPECT_LT(taken.back(), 11) << "nothing beyond the first stroke";
}

}  // namespace

}  // namespace game
