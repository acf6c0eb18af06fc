#include "tracing/tools/script_writer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>

#include "tracing/data/design_scaling.h"
#include "tracing/data/glyph_placement.h"
#include "tracing/tools/finger_path.h"

namespace tracing {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

// Design points of the buttons and tiles on the way from the main menu to a tracing screen.
constexpr DesignPoint kPlayButton{512.0f, 201.0f};
constexpr DesignPoint kAbcTile{288.5f, 383.5f};
constexpr DesignPoint kNumbersTile{736.5f, 383.5f};
constexpr DesignPoint kCapitalTracingTile{281.0f, 529.5f};
constexpr DesignPoint kSmallTracingTile{743.0f, 529.5f};
constexpr DesignPoint kNumberTracingTile{519.0f, 529.5f};
constexpr DesignPoint kSettingsButton{55.0f, 713.0f};
// The activity menus' back button, where the settings button is on the main menu.
constexpr DesignPoint kBackButton{55.0f, 713.0f};
constexpr DesignPoint kBoardCentre{512.0f, 384.0f};
// On the level complete board, in board points.
constexpr DesignPoint kNextOnBoard{377.0f, 94.5f};
constexpr DesignPoint kRetryOnBoard{77.5f, 94.5f};

// Waits that let each screen settle: the splash's 3 s, the notice's 0.3 s, the play button's
// opening pulse (0.7 s), a 1 s fade, the lift of a finger between two strokes.
constexpr double kSplashWait = 3.5;
constexpr double kNoticeWait = 0.5;
constexpr double kPlayButtonWait = 1.0;
constexpr double kFadeWait = 1.6;
constexpr double kCutWait = 0.5;
constexpr double kBetweenStrokesWait = 0.25;

// A word that cannot be written; writeTraceScript answers with its message.
struct ScriptError {
    std::string message;
};

[[noreturn]] void fail(const std::string& message) {
    throw ScriptError{message};
}

struct PictureSize {
    float width = 0.0f;
    float height = 0.0f;
};

// The pixel size of a PNG, read from its header.
PictureSize pictureSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) fail("cannot read " + file.string());
    const auto be32 = [&header](int at) {
        return static_cast<float>((std::uint32_t{header[at]} << 24) | (std::uint32_t{header[at + 1]} << 16) |
                                  (std::uint32_t{header[at + 2]} << 8) | std::uint32_t{header[at + 3]});
    };
    return {be32(16), be32(20)};
}

GlyphSet glyphSetNamed(std::string_view name) {
    if (name == "capital") return GlyphSet::capital;
    if (name == "small") return GlyphSet::small;
    if (name == "number") return GlyphSet::number;
    fail("unknown glyph set \"" + std::string(name) + "\" (capital, small or number)");
}

int numberFrom(std::string_view text) {
    try {
        std::size_t used = 0;
        const int value = std::stoi(std::string(text), &used);
        if (used == text.size()) return value;
    } catch (const std::exception&) {
    }
    fail("\"" + std::string(text) + "\" is not a whole number");
}

class ScriptWriter {
  public:
    explicit ScriptWriter(const ScriptRequest& request) : options(request) {}

    void run() {
        const std::vector<std::string>& w = options.words;
        std::string words;
        for (const std::string& word : w) words += " " + word;
        comment("Written by quillory_trace_script for a " +
                std::to_string(static_cast<int>(options.window.width)) + "x" +
                std::to_string(static_cast<int>(options.window.height)) + " window, a finger at " +
                std::to_string(static_cast<int>(options.speed)) + " design units a second:" + words);
        comment("The finger follows the dots of the glyph data; regenerate rather than edit.");
        for (std::size_t i = 0; i < w.size(); ++i) {
            const auto argument = [&](std::string_view what) -> const std::string& {
                if (i + 1 >= w.size()) fail("\"" + w[i] + "\" needs " + std::string(what));
                return w[++i];
            };
            if (w[i] == "route") {
                route(glyphSetNamed(argument("a glyph set")));
            } else if (w[i] == "trace") {
                const GlyphSet set = glyphSetNamed(argument("a glyph set"));
                const int glyph = numberFrom(argument("a glyph number"));
                int lastDot = tracing::dotCount(set, glyph);
                if (i + 1 < w.size() && !w[i + 1].empty() &&
                    std::isdigit(static_cast<unsigned char>(w[i + 1][0]))) {
                    lastDot = numberFrom(w[++i]);
                }
                trace(set, glyph, lastDot);
                traced = set;
            } else if (w[i] == "next") {
                tapOnLevelCompleteBoard(kNextOnBoard, "the level complete screen's next button");
            } else if (w[i] == "open") {
                open(glyphSetNamed(argument("a glyph set")));
            } else if (w[i] == "retry") {
                tapOnLevelCompleteBoard(kRetryOnBoard, "the level complete screen's retry button");
            } else if (w[i] == "settings") {
                tap(designPixel(kSettingsButton), "the settings button");
            } else if (w[i] == "wait" || w[i] == "screenshot" || w[i] == "dump") {
                const std::string& what = w[i];
                line(what + " " + argument("a value"));
            } else if (w[i] == "back" || w[i] == "quit") {
                line(w[i]);
                // Back from a tracing screen is its activity menu.
                menu = traced;
            } else {
                fail("unknown word \"" + w[i] + "\"");
            }
        }
    }

    const std::string& text() const { return out; }

  private:
    struct Pixel {
        float x = 0.0f;
        float y = 0.0f;
    };

    // Scripts give window pixels with the origin at the top left.
    Pixel windowPixel(DesignPoint glPoint) const { return {glPoint.x, options.window.height - glPoint.y}; }
    Pixel designPixel(DesignPoint design) const {
        return windowPixel(tracing::designToWindow(design, options.window));
    }
    float designScale() const { return tracing::designToWindowY(1.0, options.window); }

    void line(const std::string& text) { out += text + "\n"; }
    void comment(const std::string& text) { line("# " + text); }
    void wait(double seconds) {
        std::ostringstream text;
        text << "wait " << seconds;
        line(text.str());
    }
    void touch(std::string_view command, Pixel at) {
        char text[64];
        std::snprintf(text, sizeof text, "%.*s %.1f %.1f", static_cast<int>(command.size()), command.data(),
                      static_cast<double>(at.x), static_cast<double>(at.y));
        line(text);
    }
    void tap(Pixel at, const std::string& what) {
        comment(what);
        touch("tap", at);
    }

    void route(GlyphSet set) {
        comment("launch: the splash screen, then the main menu with the first-run notice");
        wait(kSplashWait + kNoticeWait);
        // The notice's board is centred on the window, unscaled unless it and its OK button (on
        // the board's lower edge) would not fit: then all of it shrinks about the window's centre.
        const PictureSize board = pictureSize(options.res / "bord.png");
        const PictureSize ok = pictureSize(options.res / "btn_yes_exit.png");
        const WindowSize window = options.window;
        const float fit =
            board.width <= window.width && board.height <= window.height
                ? 1.0f
                : std::min(window.width / board.width, window.height / (board.height + ok.height));
        tap({window.width / 2.0f, window.height / 2.0f + fit * board.height / 2.0f},
            "the notice's OK button");
        wait(kPlayButtonWait);
        tap(designPixel(kPlayButton), "play");
        wait(kFadeWait);
        openFromCategoryMenu(set);
    }

    static bool onLetterMenu(GlyphSet set) { return set != GlyphSet::number; }

    // From the category menu through the ABC or 123 menu to a tracing screen.
    void openFromCategoryMenu(GlyphSet set) {
        if (onLetterMenu(set)) {
            tap(designPixel(kAbcTile), "the ABC tile");
        } else {
            tap(designPixel(kNumbersTile), "the 123 tile");
        }
        wait(kFadeWait);
        openFromActivityMenu(set);
    }

    void openFromActivityMenu(GlyphSet set) {
        if (set == GlyphSet::number) {
            tap(designPixel(kNumberTracingTile), "number tracing (no fade)");
            wait(kCutWait);
        } else {
            tap(designPixel(set == GlyphSet::capital ? kCapitalTracingTile : kSmallTracingTile),
                set == GlyphSet::capital ? "capital tracing" : "small tracing");
            wait(kFadeWait);
        }
        menu.reset();
    }

    // From the activity menu back led to, the other menu's through the category menu.
    void open(GlyphSet set) {
        if (!menu) fail("\"open\" needs an activity menu: back from a traced glyph's screen");
        if (onLetterMenu(*menu) != onLetterMenu(set)) {
            tap(designPixel(kBackButton), "the back button: the category menu");
            wait(kFadeWait);
            openFromCategoryMenu(set);
        } else {
            openFromActivityMenu(set);
        }
    }

    // One touch a stroke, moved once a frame.
    void trace(GlyphSet set, int glyph, int lastDot) {
        const float step = options.speed * static_cast<float>(kFrameSeconds);
        const std::vector<tracing::FingerStroke> touches =
            tracing::fingerStrokesThrough(set, glyph, lastDot, step);
        if (touches.empty())
            fail("glyph " + std::to_string(glyph) + " has no dot " + std::to_string(lastDot));
        const GlyphPlacement placement(set, options.window);
        const auto glyphPixel = [&](DesignPoint stored) { return windowPixel(placement.toWindow(stored)); };
        for (const tracing::FingerStroke& stroke : touches) {
            comment("stroke " + std::to_string(stroke.stroke));
            const std::vector<DesignPoint>& points = stroke.points;
            touch("down", glyphPixel(points.front()));
            for (std::size_t i = 1; i < points.size(); ++i) {
                wait(kFrameSeconds);
                touch("move", glyphPixel(points[i]));
            }
            wait(kFrameSeconds);
            touch("up", glyphPixel(points.back()));
            wait(kBetweenStrokesWait);
        }
    }

    // A button of the level complete board, given in board points: the board is centred at
    // design point (512, 384) at design scale.
    void tapOnLevelCompleteBoard(DesignPoint onBoard, const std::string& what) {
        const PictureSize board = pictureSize(options.res / "level_completed_popUp.png");
        const DesignPoint centre = tracing::designToWindow(kBoardCentre, options.window);
        const float s = designScale();
        tap(windowPixel({centre.x + (onBoard.x - board.width / 2.0f) * s,
                         centre.y + (onBoard.y - board.height / 2.0f) * s}),
            what);
    }

    const ScriptRequest& options;
    std::string out;
    // The set last traced, and the activity menu shown (that set's) after back.
    std::optional<GlyphSet> traced;
    std::optional<GlyphSet> menu;
};

}  // namespace

WrittenScript writeTraceScript(const ScriptRequest& request) {
    if (request.speed <= 0.0f) return {{}, "the finger's speed must be positive"};
    try {
        ScriptWriter writer(request);
        writer.run();
        return {writer.text(), {}};
    } catch (const ScriptError& error) {
        return {{}, error.message};
    }
}

}  // namespace tracing
