#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace content::tools {

// One thumbnail of the sheet: pictures of the res folder drawn on top of one another, all centred
// on the thumbnail's centre at one scale (the first picture's width fills the thumbnail), as a
// screen draws a glyph's pictures centred on one point.
struct SheetCell {
    std::string label;
    std::vector<std::string> layers;
    // Drawn first, stretched over the whole thumbnail like a screen background; empty for none.
    std::string background;
    // How far the layers sit below the thumbnail's centre, in pixels of the first picture.
    double drop = 0.0;
};

struct SheetStyle {
    int columns = 8;
    int cellWidth = 256;  // thumbnails are 4:3
};

// Draws the cells in rows, each thumbnail with its label under it, into a PNG. A picture that
// cannot be loaded is named on standard error and crossed out in its thumbnail; returns how many
// there were. Throws std::runtime_error when the sheet itself cannot be written.
int writeContactSheet(const std::filesystem::path& resDir, const std::vector<SheetCell>& cells,
                      SheetStyle style, const std::filesystem::path& sheet);

}  // namespace content::tools
