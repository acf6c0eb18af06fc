#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

namespace engine {

// The size and kind of a PNG picture, from its header.
struct PngHeader {
    int width = 0;
    int height = 0;
    bool alpha = false;  // an alpha channel or a transparent colour
};

// Reads a PNG file one row at a time, so that a picture never has to be held whole to be read:
// a picture with alpha as 8-bit R, G, B, A bytes (SDL's RGBA32), one without as B, G, R and 255
// (SDL's BGRA32, the frame's own format, which the renderer copies row by row).
class PngRows {
  public:
    // Opens the file and reads its header.
    explicit PngRows(const std::string& path);
    ~PngRows();
    PngRows(const PngRows&) = delete;
    PngRows& operator=(const PngRows&) = delete;

    // False when the file is no PNG at all (another reader may know it).
    bool isPng() const { return signatureIsPng; }
    // The header; nothing when the file could not be opened or its header read (see error()).
    const std::optional<PngHeader>& header() const { return pictureHeader; }
    const std::string& error() const { return problem; }

    // Calls row(y, bytes) for each row from the top, bytes holding width * 4 of them. False (and
    // the reason in error()) when the file is damaged; rows given before that stand.
    bool readRows(const std::function<void(int y, const std::uint8_t* bytes)>& row);

  private:
    struct Reader;
    bool readHeader();

    std::FILE* file = nullptr;
    Reader* reader = nullptr;
    bool signatureIsPng = false;
    std::optional<PngHeader> pictureHeader;
    std::string problem;
};

}  // namespace engine
