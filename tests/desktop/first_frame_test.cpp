// The game in a window shows its first frame before the work that can wait: the sound device opens
// after it, the font renderer's library loads after it, the picture library only when a picture
// other than a PNG is asked for, and the splash screen's pictures were decoded while the window
// was being made. What
// waited still happens: the launch music plays once the device is open, and the run's trace is
// the headless run's, store reads and writes included.
//
// The program runs in-process, in a window of SDL's offscreen driver, and the loop ends at its
// first turn (a quit event is waiting for it). Nothing here is timed: the order is seen by probes
// at the launch and at the first present.

#include <SDL.h>
#include <gtest/gtest.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_entry.h"
#include "app/game_state.h"
#include "app/splash_screen.h"
#include "desktop/program.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/director.h"
#include "engine/core/picture_loader.h"
#include "engine/core/texture.h"
#include "engine/files/resource_files.h"
#include "engine/platform/application.h"

namespace {

namespace fs = std::filesystem;

// Whether the process has a library loaded whose file name holds `name` (this test program links
// none of SDL2's mixer, image and font libraries).
bool libraryLoaded(std::string_view name) {
    struct Search {
        std::string_view name;
        bool found = false;
    } search{name};
    dl_iterate_phdr(
        [](dl_phdr_info* library, std::size_t, void* data) {
            auto* seen = static_cast<Search*>(data);
            if (std::string_view(library->dlpi_name).find(seen->name) != std::string_view::npos)
                seen->found = true;
            return 0;
        },
        &search);
    return search.found;
}

bool mixerLoaded() {
    return libraryLoaded("libSDL2_mixer");
}

// What the shared audio said at one moment.
struct AudioState {
    bool settled = false;  // the device is open or known absent
    bool opening = false;  // a worker is opening it
    bool mixerLoaded = false;
};

AudioState audioState() {
    const engine::AudioEngine& audio = engine::audioEngine();
    return {audio.isDeviceSettled(), audio.isDeviceOpening(), mixerLoaded()};
}

// The libraries the first frame needs none of: SDL2_image (the splash's pictures are PNGs) and
// SDL2_ttf (it draws no TrueType label).
struct PictureAndFontLibraries {
    bool image = false;
    bool font = false;
};

PictureAndFontLibraries pictureAndFontLibraries() {
    return {libraryLoaded("libSDL2_image"), libraryLoaded("libSDL2_ttf")};
}

// Queued, being decoded, or decoded and not yet taken, for each of the splash screen's pictures.
bool splashPicturesPending() {
    engine::PictureLoader& loader = engine::Director::getInstance().getTextureCache().getLoader();
    return std::ranges::all_of(game::SplashScreen::pictures(),
                               [&loader](const std::string& name) { return loader.isPending(name); });
}

bool splashPicturesCached() {
    const engine::TextureCache& cache = engine::Director::getInstance().getTextureCache();
    return std::ranges::all_of(game::SplashScreen::pictures(), [&cache](const std::string& name) {
        return cache.getTextureForKey(name) != nullptr;
    });
}

// The game, watched: how things stood when it launched and at the first present. The launch
// leaves a quit event for the loop, so that the run ends at the loop's first turn.
class WatchedGame : public engine::Application {
  public:
    explicit WatchedGame(engine::Application& watched) : game(watched) {}

    void initContextAttributes() override { game.initContextAttributes(); }
    void prepareLaunch() override { game.prepareLaunch(); }
    bool launch() override {
        picturesPendingAtLaunch = splashPicturesPending();
        const bool launched = game.launch();
        audioAtLaunch = audioState();
        engine::Director& director = engine::Director::getInstance();
        director.setFramePhaseListener([this, &director](engine::FramePhase phase) {
            if (phase != engine::FramePhase::Done || director.getDrawnFrames() != 1 || atFirstPresent) return;
            atFirstPresent = audioState();
            librariesAtFirstPresent = pictureAndFontLibraries();
            picturesCachedAtFirstPresent = splashPicturesCached();
        });
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        return launched;
    }

    bool picturesPendingAtLaunch = false;
    bool picturesCachedAtFirstPresent = false;
    AudioState audioAtLaunch;
    std::optional<AudioState> atFirstPresent;
    PictureAndFontLibraries librariesAtFirstPresent;

  private:
    engine::Application& game;
};

class FirstFrame : public ::testing::Test {
  protected:
    FirstFrame() {
        // A window of the offscreen driver, drawn in software, and the dummy sound device.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        folder =
            fs::temp_directory_path() / ("quillory-first-frame-" + test + "-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~FirstFrame() override {
        game::endGameLaunch();
        fs::remove_all(folder);
    }

    int run(engine::Application& application, bool headless, const std::string& name) {
        desktop::ProgramOptions options;
        options.headless = headless;
        options.size = {320, 240};
        options.resources = QUILLORY_TEST_RES_DIR;
        options.store = folder / (name + ".db");
        options.trace = folder / (name + ".jsonl");
        options.seed = 1;
        if (headless) options.script = script;
        return desktop::runProgram(options, [&application] { return &application; });
    }

    // The trace's lines up to the first scene, which the first frame shows.
    std::vector<std::string> launchTrace(const std::string& name) const {
        std::vector<std::string> lines;
        std::ifstream in(folder / (name + ".jsonl"));
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
            if (line.find(R"("kind": "scene")") != std::string::npos) break;
        }
        return lines;
    }

    fs::path folder;
    fs::path script;
};

TEST_F(FirstFrame, TheSoundDeviceOpensAfterTheFirstPresentAndTheLaunchMusicThenPlays) {
    WatchedGame watched(game::startGameApplication());
    ASSERT_EQ(run(watched, false, "window"), desktop::kExitSuccess) << "the loop ends at the quit";

    EXPECT_FALSE(watched.audioAtLaunch.settled) << "the launch asks for music and opens nothing";
    EXPECT_FALSE(watched.audioAtLaunch.opening);
    ASSERT_TRUE(watched.atFirstPresent) << "a frame was presented";
    EXPECT_FALSE(watched.atFirstPresent->settled) << "the first present waits for no sound device";
    EXPECT_FALSE(watched.atFirstPresent->opening) << "the device starts opening after the first present";
    EXPECT_FALSE(watched.atFirstPresent->mixerLoaded) << "the mixer's library comes with the device";

    engine::AudioEngine& audio = engine::audioEngine();
    audio.waitForDevice();
    EXPECT_TRUE(audio.hasDevice());
    EXPECT_TRUE(mixerLoaded());
    EXPECT_TRUE(audio.isBackgroundMusicPlaying()) << "the launch music starts once the device is open";
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.1f);
}

TEST_F(FirstFrame, TheSplashPicturesDecodeWhileTheWindowIsMadeAndAreOnTheFirstFrame) {
    WatchedGame watched(game::startGameApplication());
    run(watched, false, "window");
    EXPECT_TRUE(watched.picturesPendingAtLaunch) << "queued before the window, and kept by its making";
    EXPECT_TRUE(watched.picturesCachedAtFirstPresent);
}

TEST_F(FirstFrame, TheFontLibraryLoadsAfterTheFirstPresentAndThePictureLibraryOnlyWhenAsked) {
    // A library once loaded stays: the probe means something in a process of its own (as ctest runs it).
    if (pictureAndFontLibraries().font) GTEST_SKIP() << "an earlier run in this process loaded SDL2_ttf";
    WatchedGame watched(game::startGameApplication());
    ASSERT_EQ(run(watched, false, "window"), desktop::kExitSuccess);
    ASSERT_TRUE(watched.atFirstPresent) << "a frame was presented";
    EXPECT_FALSE(watched.librariesAtFirstPresent.font) << "the first frame draws no TrueType label";
    EXPECT_FALSE(watched.librariesAtFirstPresent.image) << "the splash's pictures are read with libpng";
    EXPECT_TRUE(pictureAndFontLibraries().font)
        << "loaded beside the first screen, for the next one's labels";
    EXPECT_FALSE(pictureAndFontLibraries().image) << "no picture but a PNG was asked for";
}

TEST_F(FirstFrame, AWindowRunTracesItsLaunchAsAHeadlessRunDoes) {
    script = folder / "quit.qs";
    std::ofstream(script) << "quit\n";
    WatchedGame window(game::startGameApplication());
    run(window, false, "window");
    game::endGameLaunch();
    ASSERT_EQ(run(game::startGameApplication(), true, "headless"), desktop::kExitSuccess);

    const std::vector<std::string> windowLines = launchTrace("window");
    EXPECT_EQ(windowLines, launchTrace("headless"));
    const auto traced = [&windowLines](const std::string& text) {
        return std::ranges::any_of(
            windowLines, [&text](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(traced(R"("op": "get", "key": "isGameInstallOnce", "value": false)"));
    EXPECT_TRUE(traced(R"("op": "flush", "written": true)"));
    EXPECT_TRUE(traced(R"("op": "play", "file": "main_bg.mp3")"));
}

// The window's start gives X's input method an empty compose table for its own reading only: what
// the game opens later (a browser for the store page) inherits the environment the user gave it.
TEST_F(FirstFrame, AWindowRunLeavesTheComposeTableSettingAsItFoundIt) {
    constexpr const char* kVariable = "XCOMPOSEFILE";
    for (const char* given : {static_cast<const char*>(nullptr), "/home/someone/.XCompose"}) {
        if (given)
            setenv(kVariable, given, 1);
        else
            unsetenv(kVariable);
        WatchedGame watched(game::startGameApplication());
        ASSERT_EQ(run(watched, false, given ? "named" : "unnamed"), desktop::kExitSuccess);
        game::endGameLaunch();
        const char* after = std::getenv(kVariable);
        if (given)
            EXPECT_STREQ(after, given) << "the user's own table is theirs";
        else
            EXPECT_EQ(after, nullptr) << "set for the video's start only, and gone again";
    }
    unsetenv(kVariable);
}

}  // namespace
