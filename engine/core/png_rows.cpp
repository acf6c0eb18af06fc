/*
 * Opens a PNG with libpng, has its pixels converted to four bytes each and hands the rows to a
 * callback. The constructor checks the signature and reads the header; readRows continues from
 * there in the same file, which is never rewound, so an object gives its rows once. Errors inside
 * libpng come back through setjmp, for which readHeader and readRows each set a return point. A
 * failed step leaves its reason in problem, and the destructor frees whatever was opened by then.
 */
#include "engine/core/png_rows.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

namespace engine {

namespace {

constexpr std::size_t kSignatureBytes = 8;

}  // namespace

// libpng's read state, and the message of its last error. libpng reports errors by a long jump
// back to the call that set it up: only plain data lives in the frames it jumps over.
struct PngRows::Reader {
    png_structp png = nullptr;
    png_infop info = nullptr;
    char message[256] = {};
    bool interlaced = false;

    // The message is kept in the Reader, which outlives the jump, and is cut to 255 characters if
    // longer. libpng does not allow an error handler to return, hence the jump.
    static void onError(png_structp png, png_const_charp text) {
        auto* reader = static_cast<Reader*>(png_get_error_ptr(png));
        std::snprintf(reader->message, sizeof reader->message, "%s", text ? text : "unknown PNG error");
        png_longjmp(png, 1);
    }
    static void onWarning(png_structp, png_const_charp) {}
};

PngRows::PngRows(const std::string& path) {
    file = std::fopen(path.c_str(), "rb");
    if (!file) {
        problem = std::string("cannot open the file: ") + std::strerror(errno);
        return;
    }
    unsigned char signature[kSignatureBytes] = {};
    if (std::fread(signature, 1, kSignatureBytes, file) != kSignatureBytes ||
        png_sig_cmp(signature, 0, kSignatureBytes) != 0) {
        problem = "not a PNG file";
        return;
    }
    signatureIsPng = true;
    reader = new Reader;
    reader->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, reader, Reader::onError, Reader::onWarning);
    if (reader->png) reader->info = png_create_info_struct(reader->png);
    if (!reader->png || !reader->info) {
        problem = "out of memory for the PNG reader";
        return;
    }
    if (!readHeader()) problem = reader->message;
}

PngRows::~PngRows() {
    if (reader) {
        png_destroy_read_struct(reader->png ? &reader->png : nullptr, reader->info ? &reader->info : nullptr,
                                nullptr);
        delete reader;
    }
    if (file) std::fclose(file);
}

bool PngRows::readHeader() {
    png_structp png = reader->png;
    png_infop info = reader->info;
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    // The constructor has already consumed the eight signature bytes; without this call libpng
    // would look for them again and reject the file.
    png_set_sig_bytes(png, static_cast<int>(kSignatureBytes));
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colour, &interlace, nullptr, nullptr);

    // Every kind of PNG as 8-bit R, G, B, A, or B, G, R, 255 when it has no alpha.
    const bool transparentColour = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (transparentColour) png_set_tRNS_to_alpha(png);
    if (depth == 16) png_set_strip_16(png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    const bool alpha = (colour & PNG_COLOR_MASK_ALPHA) != 0 || transparentColour;
    if (!alpha) {
        png_set_bgr(png);
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    }
    // Has to precede png_read_update_info, which settles the row layout. The result is 7 passes
    // for an interlaced file and 1 otherwise.
    reader->interlaced = png_set_interlace_handling(png) > 1;
    png_read_update_info(png, info);
    // readRows sizes its buffers as width * 4, so a longer row would overrun them: 100 pixels must
    // come to 400 bytes.
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4) {
        std::snprintf(reader->message, sizeof reader->message, "unexpected row layout");
        return false;
    }
    pictureHeader = PngHeader{static_cast<int>(width), static_cast<int>(height), alpha};
    return true;
}

bool PngRows::readRows(const std::function<void(int y, const std::uint8_t* bytes)>& row) {
    if (!pictureHeader) return false;
    png_structp png = reader->png;
    const std::size_t rowBytes = static_cast<std::size_t>(pictureHeader->width) * 4;
    // An interlaced picture arrives in passes over the whole of it; the rest row by row.
    std::vector<std::uint8_t> pixels(
        reader->interlaced ? rowBytes * static_cast<std::size_t>(pictureHeader->height) : rowBytes);
    std::vector<png_bytep> rows;
    if (reader->interlaced) {
        rows.resize(static_cast<std::size_t>(pictureHeader->height));
        for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = pixels.data() + y * rowBytes;
    }
    // The return point set in readHeader ended with that call, so a new one is needed. The vectors
    // are built before it, so they are still destroyed normally when an error leads out here.
    if (setjmp(png_jmpbuf(png))) {
        problem = reader->message;
        return false;
    }
    if (reader->interlaced) {
        // All passes are read before the first callback, so damage found here means that no row is
        // given.
        png_read_image(png, rows.data());
        for (int y = 0; y < pictureHeader->height; ++y) row(y, rows[static_cast<std::size_t>(y)]);
        return true;
    }
    for (int y = 0; y < pictureHeader->height; ++y) {
        png_read_row(png, pixels.data(), nullptr);
        row(y, pixels.data());
    }
    return true;
}

}  // namespace engine
