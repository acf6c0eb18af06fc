// The --profile figures: parts of each frame from the director's marks, grouped by screen, as
// nearest-rank medians and 99th percentiles.

#include "desktop/profile/frame_profile.h"
#include "desktop/profile/window_profile.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::FramePhase;

TEST(Percentile, TakesTheNearestRank) {
    const std::vector<double> hundred = [] {
        std::vector<double> values;
        for (int i = 100; i >= 1; --i) values.push_back(i);
        return values;
    }();
    EXPECT_EQ(desktop::percentile(hundred, 0.5), 50.0);
    EXPECT_EQ(desktop::percentile(hundred, 0.99), 99.0);
    EXPECT_EQ(desktop::percentile(hundred, 1.0), 100.0);
    EXPECT_EQ(desktop::percentile({7.0}, 0.99), 7.0);
    EXPECT_EQ(desktop::percentile({}, 0.5), 0.0);
}

// A clock the test moves by hand, and the screen the "director" reports.
struct ProfiledRun {
    double now = 0.0;
    std::string screen = "SplashScreen";
    desktop::FrameProfile profile{[this] { return now; }, [this] { return screen; }};

    // One frame whose parts take the given seconds.
    void frame(double logic, double visit, double draw) {
        profile.mark(FramePhase::Logic);
        now += logic;
        profile.mark(FramePhase::Visit);
        now += visit;
        profile.mark(FramePhase::Draw);
        now += draw;
        profile.mark(FramePhase::Done);
        now += 1.0;  // between frames: counted nowhere
    }
};

TEST(FrameProfile, GivesEachPartItsOwnTimeAndGroupsFramesByScreen) {
    ProfiledRun run;
    run.frame(0.001, 0.002, 0.004);
    run.screen = "MainScreen";
    run.frame(0.003, 0.001, 0.002);
    run.frame(0.005, 0.001, 0.002);

    const std::vector<desktop::FrameProfile::Figures> figures = run.profile.figures();
    ASSERT_EQ(figures.size(), 3u);
    EXPECT_EQ(figures[0].screen, "SplashScreen");
    EXPECT_EQ(figures[0].frames, 1u);
    // Milliseconds, from seconds that float arithmetic carries inexactly.
    EXPECT_NEAR(figures[0].draw.median, 4.0, 1e-6);
    EXPECT_EQ(figures[1].screen, "MainScreen");
    EXPECT_EQ(figures[1].frames, 2u);
    EXPECT_NEAR(figures[1].logic.median, 3.0, 1e-6);
    EXPECT_NEAR(figures[1].logic.p99, 5.0, 1e-6);
    EXPECT_NEAR(figures[1].logicAndVisit.p99, 6.0, 1e-6);
    EXPECT_NEAR(figures[1].whole.max, 8.0, 1e-6);
    EXPECT_EQ(figures[2].screen, "") << "all frames together";
    EXPECT_EQ(figures[2].frames, 3u);
    EXPECT_NEAR(figures[2].visit.max, 2.0, 1e-6);
}

TEST(FrameProfile, CountsAFrameWithoutVisitOrDrawingAsLogicAlone) {
    ProfiledRun run;
    run.profile.mark(FramePhase::Logic);
    run.now += 0.002;
    run.profile.mark(FramePhase::Done);
    const desktop::FrameProfile::Figures all = run.profile.figures().back();
    EXPECT_EQ(all.frames, 1u);
    EXPECT_NEAR(all.logic.median, 2.0, 1e-6);
    EXPECT_NEAR(all.visit.max, 0.0, 1e-6);
    EXPECT_NEAR(all.draw.max, 0.0, 1e-6);
}

TEST(FrameProfile, ReportsOneLineAScreenAndOneForAll) {
    ProfiledRun run;
    run.frame(0.001, 0.001, 0.001);
    const std::string report = run.profile.report();
    EXPECT_NE(report.find("SplashScreen"), std::string::npos);
    EXPECT_NE(report.find("(all)"), std::string::npos);
    EXPECT_NE(report.find("game logic"), std::string::npos);
}

// Two seconds of a window run on the main menu: ten frames drawn, 20 ms of CPU; three taps shown
// 4, 6 and 30 ms after they arrived, and a move that changed nothing on screen, which no frame
// showed.
TEST(WindowProfile, ReportsCpuAndFramesPerSecondAndInputToPresent) {
    double cpu = 0.0;
    desktop::WindowProfile profile([&cpu] { return cpu; }, [&cpu] { return cpu; },
                                   [] { return std::string("MainScreen"); });
    profile.loopBegan(10.0);
    double now = 10.0;
    for (int frame = 0; frame < 10; ++frame) {
        now += 0.2;
        cpu += 0.002;
        if (frame == 2) profile.inputTaken(now - 0.004);
        if (frame == 4) profile.inputTaken(now - 0.006);
        if (frame == 6) profile.inputTaken(now - 0.030);
        profile.frameStepped(true, now - 0.012, now);
    }
    profile.inputTaken(now);
    profile.frameStepped(false, now, now);
    profile.loopEnded(now);
    const std::string report = profile.report();
    EXPECT_NE(report.find("MainScreen"), std::string::npos) << report;
    EXPECT_NE(report.find("CPU   1.0 %"), std::string::npos) << report;
    EXPECT_NE(report.find("5.0 frames/s"), std::string::npos) << report;
    EXPECT_NE(report.find("longest   12.0 ms"), std::string::npos) << report;
    EXPECT_NE(report.find("3 inputs   6.0  30.0  30.0 ms"), std::string::npos) << report;
}

// Frames of 10, 20 and 40 ms on the main menu that worked a quarter of their time, and one of
// 50 ms on the next screen that worked 45: the 20 and 40 ms frames count over one interval, the
// 40 ms one over two as well, and the list gives the three long ones, longest first, with the
// moment each ended and the main thread's CPU.
TEST(WindowProfile, CountsAndListsTheFramesLongerThanAnInterval) {
    std::string screen = "MainScreen";
    double mainThread = 0.0;
    desktop::WindowProfile profile([] { return 0.0; }, [&mainThread] { return mainThread; },
                                   [&screen] { return screen; });
    profile.loopBegan(100.0);
    double now = 100.0;
    for (const double frame : {0.010, 0.020, 0.040}) {
        now += 0.5;
        mainThread += frame / 4.0;
        profile.frameStepped(true, now - frame, now);
    }
    mainThread += 0.045;
    screen = "AbcdCapital";
    profile.frameStepped(true, now + 0.25 - 0.050, now + 0.25);
    profile.loopEnded(now + 0.25);
    const std::string report = profile.report();
    EXPECT_NE(report.find("longest   40.0 ms  over    2    1"), std::string::npos) << report;
    EXPECT_NE(report.find("longest   50.0 ms  over    1    1"), std::string::npos) << report;
    const std::size_t list = report.find("longest frames over 16.7 ms");
    ASSERT_NE(list, std::string::npos) << report;
    const std::string heading = "and around them\n";
    EXPECT_EQ(
        report.substr(report.find(heading, list) + heading.size()),
        "      1.75 s  AbcdCapital          50.0 ms  CPU   45.0 ms  logic   0.0  visit   0.0  drawing   0.0  "
        "around  50.0 ms\n"
        "      1.50 s  MainScreen           40.0 ms  CPU   10.0 ms  logic   0.0  visit   0.0  drawing   0.0  "
        "around  40.0 ms\n"
        "      1.00 s  MainScreen           20.0 ms  CPU    5.0 ms  logic   0.0  visit   0.0  drawing   0.0  "
        "around  20.0 ms\n")
        << report;
}

// Where a long frame's wall time went, by the phases told as they began: a 30 ms frame that
// waited 20 ms in its logic, and a 25 ms one with nothing to draw (no visit, no drawing), whose
// logic ran to Done and which spent 5 ms before its logic; the phases told for a short frame
// between them are not carried into the next.
TEST(WindowProfile, SplitsALongFrameByItsPhases) {
    using engine::FramePhase;
    desktop::WindowProfile profile([] { return 0.0; }, [] { return 0.0; },
                                   [] { return std::string("AbcdNumber"); });
    profile.loopBegan(0.0);
    const auto frame = [&profile](double began, std::initializer_list<std::pair<FramePhase, double>> phases,
                                  double ended) {
        for (const auto& [phase, at] : phases) profile.phaseBegan(phase, at);
        profile.frameStepped(true, began, ended);
    };
    frame(1.000,
          {{FramePhase::Logic, 1.001},
           {FramePhase::Visit, 1.021},
           {FramePhase::Draw, 1.022},
           {FramePhase::Done, 1.030}},
          1.030);
    frame(2.000, {{FramePhase::Logic, 2.001}, {FramePhase::Visit, 2.002}}, 2.005);
    frame(3.000, {{FramePhase::Logic, 3.005}, {FramePhase::Done, 3.025}}, 3.025);
    profile.loopEnded(3.025);
    const std::string report = profile.report();
    EXPECT_NE(report.find("30.0 ms  CPU    0.0 ms  logic  20.0  visit   1.0  drawing   8.0  around   1.0 ms"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("25.0 ms  CPU    0.0 ms  logic  20.0  visit   0.0  drawing   0.0  around   5.0 ms"),
              std::string::npos)
        << report;
}

TEST(WindowProfile, SaysNothingWithoutAWindow) {
    desktop::WindowProfile profile([] { return 0.0; }, [] { return 0.0; }, [] { return std::string(); });
    EXPECT_EQ(profile.report(), "");
}

}  // namespace
