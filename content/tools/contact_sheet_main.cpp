// quillory_contact_sheet: one PNG of many pictures of a res folder, for looking at content.

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "content/glyphs/picture_names.h"
#include "content/tools/contact_sheet.h"
#include "content/tools/name_patterns.h"
#include "tracing/data/dot_layout.h"
#include "tracing/data/stroke_tables.h"

namespace {

using content::tools::SheetCell;
using tracing::GlyphSet;

constexpr const char* kUsage =
    "usage: quillory_contact_sheet --res DIR --out FILE [--columns N] [--cell-width PX]\n"
    "                              [--background NAME] (--glyphs SET | CELL...)\n"
    "\n"
    "  CELL         pictures of DIR drawn on top of one another, joined by '+'; '*' in a name\n"
    "               stands for any text, and all matching pictures are drawn. A CELL with '*'\n"
    "               and no '+' gives one thumbnail per matching picture.\n"
    "  --glyphs SET one thumbnail per traced glyph (outline, stroke guides and every dot on the\n"
    "               screen's background): SET is capital, small, number or all\n"
    "  --background NAME  picture stretched under every thumbnail\n";

// After a successful parse, res and out are non-empty and exactly one of glyphSet and cells is in
// use. The text in glyphSet is checked later, in main.
struct Options {
    std::filesystem::path res;
    std::filesystem::path out;
    content::tools::SheetStyle style;
    std::string background;
    std::optional<std::string> glyphSet;
    std::vector<std::string> cells;
};

// Flags and cells may come in any order, and a repeated flag keeps its last value. A value flag in
// last place fails each flag test, then the cell test by its leading '-', and so ends at nullopt.
std::optional<Options> parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--res" && hasValue) {
            options.res = argv[++i];
        } else if (arg == "--out" && hasValue) {
            options.out = argv[++i];
        } else if (arg == "--columns" && hasValue) {
            options.style.columns = std::atoi(argv[++i]);
        } else if (arg == "--cell-width" && hasValue) {
            options.style.cellWidth = std::atoi(argv[++i]);
        } else if (arg == "--background" && hasValue) {
            options.background = argv[++i];
        } else if (arg == "--glyphs" && hasValue) {
            options.glyphSet = argv[++i];
        } else if (!arg.empty() && arg[0] != '-') {
            options.cells.push_back(arg);
        } else {
            return std::nullopt;
        }
    }
    // The != between two bools works as an exclusive or: --glyphs without cells is true != false
    // and passes, while --glyphs with a cell is true != true and is turned down, as is giving
    // neither.
    const bool oneSource = options.glyphSet.has_value() != !options.cells.empty();
    if (options.res.empty() || options.out.empty() || !oneSource) return std::nullopt;
    return options;
}

// Names come without their directory and in no particular order; expandPattern sorts what it picks
// from them. A directory that cannot be opened throws, and main reports it.
std::vector<std::string> namesIn(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    return names;
}

// Keeps empty parts and returns at least one part: "a+b" gives "a" and "b", "a" gives just "a".
// cellsFromArguments relies on this to tell a single name from a stack.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

std::vector<SheetCell> cellsFromArguments(const Options& options, const std::vector<std::string>& names) {
    std::vector<SheetCell> cells;
    for (const std::string& argument : options.cells) {
        const std::vector<std::string> layers = split(argument, '+');
        // A lone name or pattern makes one cell per expanded name. Without '*' that is the name
        // itself, even if the folder lacks it, so the sheet can cross it out; a pattern that
        // matches nothing makes no cell.
        if (layers.size() == 1) {
            for (const std::string& name : content::tools::expandPattern(argument, names)) {
                cells.push_back({name, {name}, options.background, 0.0});
            }
            continue;
        }
        // A joined argument makes one cell labelled with the whole argument. Layers keep the order
        // of the parts, and the matches of one part stay together in natural order.
        SheetCell cell{argument, {}, options.background, 0.0};
        for (const std::string& layer : layers) {
            for (const std::string& name : content::tools::expandPattern(layer, names))
                cell.layers.push_back(name);
        }
        cells.push_back(std::move(cell));
    }
    return cells;
}

// Needs options.glyphSet to hold a value, since it is dereferenced without a test; main calls it
// only then.
std::vector<SheetCell> glyphCells(const Options& options, const std::vector<std::string>& names) {
    const std::string& which = *options.glyphSet;
    std::vector<GlyphSet> sets;
    if (which == "capital" || which == "all") sets.push_back(GlyphSet::capital);
    if (which == "small" || which == "all") sets.push_back(GlyphSet::small);
    if (which == "number" || which == "all") sets.push_back(GlyphSet::number);

    auto present = [&](const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    std::vector<SheetCell> cells;
    for (GlyphSet set : sets) {
        // A background named on the command line wins for every set. Otherwise the set's own one
        // is used only if the folder has it, so its absence leaves the thumbnails plain.
        std::string background = options.background;
        if (background.empty()) {
            const std::string screenBackground = set == GlyphSet::number ? "bg_123.png" : "bg_abcd.png";
            if (present(screenBackground)) background = screenBackground;
        }
        // The screen draws the small letters lower than the frame they are stored in.
        const double drop = 384.0 - tracing::glyphCentre(set).y;
        // Glyphs, strokes and dots are all counted from 1, so the loops include their upper bound.
        for (int g = 1; g <= tracing::glyphCount(set); ++g) {
            SheetCell cell{
                tracing::glyphText(set, g), {content::glyphs::outlinePictureName(set, g)}, background, drop};
            for (int s = 1; s <= tracing::strokes(set, g); ++s) {
                cell.layers.push_back(content::glyphs::strokePictureName(set, g, s));
            }
            for (int n = 1; n <= tracing::dotCount(set, g); ++n) {
                cell.layers.push_back(content::glyphs::dotPictureName(set, g, n));
            }
            cells.push_back(std::move(cell));
        }
    }
    return cells;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = parse(argc, argv);
    // An unknown set name must stop here: in glyphCells it would match no set and yield an empty
    // list of cells.
    if (!options || (options->glyphSet && *options->glyphSet != "capital" && *options->glyphSet != "small" &&
                     *options->glyphSet != "number" && *options->glyphSet != "all")) {
        std::cerr << kUsage;
        return 2;
    }
    try {
        const std::vector<std::string> names = namesIn(options->res);
        const std::vector<SheetCell> cells =
            options->glyphSet ? glyphCells(*options, names) : cellsFromArguments(*options, names);
        const int missing =
            content::tools::writeContactSheet(options->res, cells, options->style, options->out);
        std::cout << cells.size() << " thumbnails written to " << options->out.string() << '\n';
        // Exit status 0 means no picture failed to load, 1 a sheet with crossed-out pictures or an
        // exception, 2 bad arguments.
        return missing == 0 ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << "quillory_contact_sheet: " << error.what() << '\n';
        return 1;
    }
}
