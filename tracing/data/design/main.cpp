// Writes the stored point tables of the glyph data library from the designs in this folder:
//
//   glyph_design <tracing/data folder>
//
// rewrites letter_paths.cpp and number_paths.cpp there. Points are rounded to whole design units.
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "tracing/data/design/glyphs.h"

namespace glyph_design {

namespace {

constexpr int kPointsPerLine = 7;

std::string arrayName(const Glyph& glyph, std::size_t stroke) {
    return glyph.name + std::to_string(stroke + 1);
}

std::string formatPoint(Point p) {
    std::ostringstream out;
    out << '{' << std::lround(p.x) << ", " << std::lround(p.y) << '}';
    return out.str();
}

void writeArray(std::ostream& out, const std::string& name, const Path& path) {
    out << "constexpr DesignPoint " << name << "[] = {";
    if (path.size() <= 2) {
        for (std::size_t i = 0; i < path.size(); ++i) out << (i ? ", " : "") << formatPoint(path[i]);
        out << "};\n";
        return;
    }
    for (std::size_t i = 0; i < path.size(); ++i) {
        out << (i % kPointsPerLine == 0 ? "\n    " : " ") << formatPoint(path[i])
            << (i + 1 < path.size() ? "," : "");
    }
    out << "};\n";
}

void writeTable(std::ostream& out, const std::string& type, const std::string& name,
                const std::vector<Glyph>& glyphs) {
    out << "const std::array<" << type << ", " << glyphs.size() + 1 << "> " << name << " = {{\n    {},\n";
    for (const Glyph& glyph : glyphs) {
        out << "    {";
        for (std::size_t s = 0; s < glyph.strokes.size(); ++s) out << (s ? ", " : "") << arrayName(glyph, s);
        out << "},\n";
    }
    out << "}};\n";
}

void writeArrays(std::ostream& out, const std::vector<Glyph>& glyphs) {
    for (const Glyph& glyph : glyphs) {
        for (std::size_t s = 0; s < glyph.strokes.size(); ++s)
            writeArray(out, arrayName(glyph, s), glyph.strokes[s]);
    }
}

const char* kHeader =
    "// Written by tracing/data/design/glyph_design; edit the design, not this file.\n"
    "#include \"tracing/data/path_tables.h\"\n\n"
    "namespace tracing::tables {\n";

bool writeFile(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
    if (!file) std::cerr << "glyph_design: cannot write " << path << '\n';
    return static_cast<bool>(file);
}

}  // namespace

int run(const std::string& folder) {
    const std::vector<Glyph> capitals = capitalLetters(), smalls = smallLetters(), numberGlyphs = numbers();

    std::ostringstream letters;
    letters << kHeader << "namespace {\n\n";
    writeArrays(letters, capitals);
    writeArrays(letters, smalls);
    letters << "\n}  // namespace\n\n";
    writeTable(letters, "LetterStrokes", "capitalGuidePaths", capitals);
    letters << '\n';
    writeTable(letters, "LetterStrokes", "smallGuidePaths", smalls);
    letters << "\n}  // namespace tracing::tables\n";

    std::ostringstream numbersText;
    numbersText << kHeader << "namespace {\n\n";
    writeArrays(numbersText, numberGlyphs);
    numbersText << "\n}  // namespace\n\n";
    writeTable(numbersText, "NumberStrokes", "numberStrokes", numberGlyphs);
    numbersText << "\n}  // namespace tracing::tables\n";

    const bool ok = writeFile(folder + "/letter_paths.cpp", letters.str()) &&
                    writeFile(folder + "/number_paths.cpp", numbersText.str());
    return ok ? 0 : 1;
}

}  // namespace glyph_design

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: glyph_design <tracing/data folder>\n";
        return 2;
    }
    try {
        return glyph_design::run(argv[1]);
    } catch (const std::exception& error) {
        std::cerr << "glyph_design: " << error.what() << '\n';
        return 1;
    }
}
