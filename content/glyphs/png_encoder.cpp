#include "content/glyphs/png_encoder.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

#include "content/glyphs/zero_bytes.h"

namespace content::glyphs {

namespace {

constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::uint8_t kBitDepth = 8;
constexpr std::uint8_t kColourTypeRgba = 6;
constexpr std::uint8_t kFilterSub = 1;
constexpr std::size_t kBytesPerPixel = 4;
// Run-length matching suits pictures of flat colour on transparency: as small as the default
// strategy here and several times faster.
constexpr int kCompressionLevel = 6;
constexpr int kStrategy = Z_RLE;
constexpr int kWindowBits = 15;
constexpr int kMemoryLevel = 8;

void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void putChunk(std::vector<std::uint8_t>& out, std::string_view type, std::span<const std::uint8_t> data) {
    putBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    putBigEndian(out, static_cast<std::uint32_t>(
                          crc32(0, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt))));
}

}  // namespace

PngEncoder::PngEncoder() {
    if (deflateInit2(&stream, kCompressionLevel, Z_DEFLATED, kWindowBits, kMemoryLevel, kStrategy) != Z_OK) {
        throw std::runtime_error("cannot start PNG compression");
    }
}

PngEncoder::~PngEncoder() {
    deflateEnd(&stream);
}

// Each row is filtered with "sub" (each byte minus the same byte of the pixel to its left): flat
// runs of one colour become runs of zeros.
void PngEncoder::filterRows(std::span<const std::uint8_t> rgba, int width, int height) {
    const std::size_t rowBytes = static_cast<std::size_t>(width) * kBytesPerPixel;
    filtered.assign((rowBytes + 1) * static_cast<std::size_t>(height), 0);
    std::uint8_t* to = filtered.data();
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = rgba.data() + static_cast<std::size_t>(y) * rowBytes;
        *to++ = kFilterSub;
        if (allZero({row, rowBytes})) {
            to += rowBytes;  // a transparent row filters to zeros, which the buffer already holds
            continue;
        }
        to = std::copy(row, row + kBytesPerPixel, to);
        for (std::size_t i = kBytesPerPixel; i < rowBytes; ++i) {
            *to++ = static_cast<std::uint8_t>(row[i] - row[i - kBytesPerPixel]);
        }
    }
}

void PngEncoder::compressRows() {
    if (deflateReset(&stream) != Z_OK) throw std::runtime_error("cannot reset PNG compression");
    compressed.resize(deflateBound(&stream, static_cast<uLong>(filtered.size())));
    stream.next_in = filtered.data();
    stream.avail_in = static_cast<uInt>(filtered.size());
    stream.next_out = compressed.data();
    stream.avail_out = static_cast<uInt>(compressed.size());
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("cannot compress PNG data");
    compressed.resize(stream.total_out);
}

std::span<const std::uint8_t> PngEncoder::encode(std::span<const std::uint8_t> rgba, int width, int height) {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kBytesPerPixel) {
        throw std::invalid_argument("PNG pixel buffer does not match its size");
    }
    png.assign(kSignature.begin(), kSignature.end());

    std::vector<std::uint8_t> header;
    putBigEndian(header, static_cast<std::uint32_t>(width));
    putBigEndian(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(),
                  {kBitDepth, kColourTypeRgba, 0, 0, 0});  // deflate, filters per row, no interlace
    putChunk(png, "IHDR", header);

    filterRows(rgba, width, height);
    compressRows();
    putChunk(png, "IDAT", compressed);
    putChunk(png, "IEND", {});
    return png;
}

}  // namespace content::glyphs
