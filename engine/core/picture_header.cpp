#include "engine/core/picture_header.h"

#include <array>
#include <cstdlib>
#include <fstream>

namespace engine {

namespace {

// A picture's sides as its header gives them; nothing when the header is cut short or has none.
struct Sides {
    std::int64_t width = 0;
    std::int64_t height = 0;
};

class HeaderReader {
  public:
    explicit HeaderReader(const std::string& path) : in(path, std::ios::binary) {}

    bool isOpen() const { return static_cast<bool>(in); }
    // `count` bytes from `offset`; false when the file ends before.
    bool read(std::int64_t offset, unsigned char* out, std::size_t count) {
        in.clear();
        in.seekg(offset);
        in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(count));
        return static_cast<std::size_t>(in.gcount()) == count;
    }

  private:
    std::ifstream in;
};

std::uint32_t bigEndian(const unsigned char* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = (value << 8) | bytes[i];
    return value;
}

std::uint32_t littleEndian(const unsigned char* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
    return value;
}

// The signature, then the first chunk, which must be IHDR: length, type, width, height.
std::optional<Sides> pngSides(HeaderReader& file) {
    std::array<unsigned char, 24> header{};
    if (!file.read(0, header.data(), header.size())) return std::nullopt;
    if (bigEndian(&header[12], 4) != bigEndian(reinterpret_cast<const unsigned char*>("IHDR"), 4))
        return std::nullopt;
    return Sides{bigEndian(&header[16], 4), bigEndian(&header[20], 4)};
}

// The sides are in the frame header (a SOF marker), after any number of other segments: each
// segment is walked over by its length, so the scan reads a few bytes per segment.
std::optional<Sides> jpegSides(HeaderReader& file) {
    std::int64_t at = 2;
    // A real file has a dozen segments before its frame header; thousands are a broken one.
    for (int segment = 0; segment < 4096; ++segment) {
        unsigned char marker[2];
        if (!file.read(at, marker, 2) || marker[0] != 0xFF) return std::nullopt;
        at += 2;
        const unsigned char kind = marker[1];
        if (kind == 0xFF) {  // fill byte before a marker
            at -= 1;
            continue;
        }
        if (kind == 0x01 || (kind >= 0xD0 && kind <= 0xD8)) continue;  // markers without a segment
        if (kind == 0xD9 || kind == 0xDA) return std::nullopt;         // image end or data before a frame
        unsigned char length[2];
        if (!file.read(at, length, 2)) return std::nullopt;
        const std::uint32_t segmentLength = bigEndian(length, 2);
        if (segmentLength < 2) return std::nullopt;
        const bool frame = kind >= 0xC0 && kind <= 0xCF && kind != 0xC4 && kind != 0xC8 && kind != 0xCC;
        if (frame) {
            unsigned char sides[5];
            if (!file.read(at + 2, sides, 5)) return std::nullopt;
            // A height of 0 is given later in the data, where no check can see it first.
            if (bigEndian(&sides[1], 2) == 0) return std::nullopt;
            return Sides{bigEndian(&sides[3], 2), bigEndian(&sides[1], 2)};
        }
        at += segmentLength;
    }
    return std::nullopt;
}

// The file header, then the bitmap header: the old 12-byte one with 16-bit sides, or a later one
// with 32-bit sides (a negative height stores the rows top-down).
std::optional<Sides> bmpSides(HeaderReader& file) {
    std::array<unsigned char, 26> header{};
    if (!file.read(0, header.data(), header.size())) return std::nullopt;
    if (littleEndian(&header[14], 4) == 12)
        return Sides{littleEndian(&header[18], 2), littleEndian(&header[20], 2)};
    const auto width = static_cast<std::int32_t>(littleEndian(&header[18], 4));
    const auto height = static_cast<std::int32_t>(littleEndian(&header[22], 4));
    return Sides{std::abs(std::int64_t{width}), std::abs(std::int64_t{height})};
}

struct PictureKind {
    const char* name;
    std::string_view signature;
    std::optional<Sides> (*sides)(HeaderReader&);
};

constexpr std::array kKinds = {
    PictureKind{"PNG", std::string_view("\x89PNG\r\n\x1a\n", 8), pngSides},
    PictureKind{"JPEG", std::string_view("\xFF\xD8\xFF", 3), jpegSides},
    PictureKind{"BMP", "BM", bmpSides},
};

}  // namespace

bool isWithinPictureLimits(std::int64_t width, std::int64_t height) {
    return width >= 0 && height >= 0 && width <= kLargestPictureSide && height <= kLargestPictureSide &&
           width * height <= kMostPicturePixels;
}

namespace {

// The sides of the file's picture, or what is wrong with its header.
struct HeaderReading {
    std::optional<Sides> sides;
    std::optional<std::string> problem;
};

HeaderReading readHeader(const std::string& path) {
    HeaderReader file(path);
    if (!file.isOpen()) return {.sides = std::nullopt, .problem = "it cannot be opened"};
    // A file shorter than this leaves zeros, which no signature holds.
    std::array<unsigned char, 8> start{};
    file.read(0, start.data(), start.size());
    for (const PictureKind& kind : kKinds) {
        const std::string_view opening(reinterpret_cast<const char*>(start.data()), kind.signature.size());
        if (opening != kind.signature) continue;
        const std::optional<Sides> sides = kind.sides(file);
        if (!sides)
            return {.sides = std::nullopt,
                    .problem = std::string("its ") + kind.name + " header is cut short or broken"};
        if (!isWithinPictureLimits(sides->width, sides->height)) {
            return {.sides = std::nullopt,
                    .problem = std::to_string(sides->width) + " x " + std::to_string(sides->height) +
                               " pixels, over the limit of " + std::to_string(kLargestPictureSide) +
                               " a side and " + std::to_string(kMostPicturePixels) + " pixels"};
        }
        return {.sides = sides, .problem = std::nullopt};
    }
    return {.sides = std::nullopt, .problem = "not a PNG, JPEG or BMP picture"};
}

}  // namespace

std::optional<std::string> pictureHeaderProblem(const std::string& path) {
    return readHeader(path).problem;
}

std::optional<PictureSides> pictureSidesOf(const std::string& path) {
    const HeaderReading reading = readHeader(path);
    if (!reading.sides) return std::nullopt;
    return PictureSides{static_cast<int>(reading.sides->width), static_cast<int>(reading.sides->height)};
}

}  // namespace engine
