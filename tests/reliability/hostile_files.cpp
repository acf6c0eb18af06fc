#include "tests/reliability/hostile_files.h"

#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <stdexcept>
#include <string_view>

namespace fs = std::filesystem;

namespace {

// The tour of the menus meets every resource that these cases replace: the main menu and its
// particles, taps, every activity (the train and its smoke) and a level complete screen's caption.
constexpr const char* kTour = "menus_tour.qs";

std::string contentsOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

// A file of `bytes` zeros that takes no room on disk: for files refused by their size alone.
void writeSparse(const fs::path& file, std::uintmax_t bytes) {
    writeFile(file, "");
    fs::resize_file(file, bytes);
}

void putBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

void putLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void putChunk(std::string& png, std::string_view type, std::string_view data) {
    putBigEndian(png, static_cast<std::uint32_t>(data.size()));
    std::string typed(type);
    typed += data;
    png += typed;
    putBigEndian(png, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()),
                                                       static_cast<uInt>(typed.size()))));
}

// The signature and the header chunk of a PNG of the given sides, depth and colour type.
std::string pngHeader(std::uint32_t width, std::uint32_t height, int bitDepth, int colourType) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    putBigEndian(header, width);
    putBigEndian(header, height);
    header += static_cast<char>(bitDepth);
    header += static_cast<char>(colourType);
    header += std::string(3, '\0');  // deflate, filters per row, no interlace
    putChunk(png, "IHDR", header);
    return png;
}

// A whole PNG of black grey pixels, `bitDepth` bits each: rows of zeros compress to almost
// nothing, so a 1-bit 20000 x 20000 picture takes 48 KB.
std::string greyPng(std::uint32_t width, std::uint32_t height, int bitDepth) {
    std::string png = pngHeader(width, height, bitDepth, 0);
    const std::size_t rowBytes = 1 + (static_cast<std::size_t>(width) * bitDepth + 7) / 8;
    const std::string row(rowBytes, '\0');
    z_stream stream{};
    deflateInit(&stream, Z_BEST_COMPRESSION);
    std::string compressed;
    char buffer[64 * 1024];
    for (std::uint32_t y = 0; y <= height; ++y) {
        const bool last = y == height;
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(row.data()));
        stream.avail_in = last ? 0 : static_cast<uInt>(row.size());
        do {
            stream.next_out = reinterpret_cast<Bytef*>(buffer);
            stream.avail_out = sizeof buffer;
            deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            compressed.append(buffer, sizeof buffer - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    putChunk(png, "IDAT", compressed);
    putChunk(png, "IEND", "");
    return png;
}

// A header that promises a picture and data that cannot make it.
std::string lyingPng(std::uint32_t width, std::uint32_t height, std::size_t garbageBytes) {
    std::string png = pngHeader(width, height, 8, 6);
    std::string garbage;
    for (std::size_t i = 0; i < garbageBytes; ++i) garbage += static_cast<char>((i * 7919 + 13) & 0xFF);
    putChunk(png, "IDAT", garbage);
    putChunk(png, "IEND", "");
    return png;
}

// A 16-bit PCM WAV of a quiet square wave at `rate` with `channels`, `bytes` long in all.
std::string wavOfBytes(std::uint32_t rate, std::uint16_t channels, std::size_t bytes) {
    constexpr std::size_t kHeaderBytes = 44;
    const std::size_t frameBytes = std::size_t{2} * channels;
    const std::size_t data = (bytes - kHeaderBytes) / frameBytes * frameBytes;
    std::string wav = "RIFF";
    putLittleEndian(wav, static_cast<std::uint32_t>(36 + data), 4);
    wav += "WAVEfmt ";
    putLittleEndian(wav, 16, 4);
    putLittleEndian(wav, 1, 2);  // PCM
    putLittleEndian(wav, channels, 2);
    putLittleEndian(wav, rate, 4);
    putLittleEndian(wav, static_cast<std::uint32_t>(rate * frameBytes), 4);
    putLittleEndian(wav, static_cast<std::uint32_t>(frameBytes), 2);
    putLittleEndian(wav, 16, 2);
    wav += "data";
    putLittleEndian(wav, static_cast<std::uint32_t>(data), 4);
    for (std::size_t i = 0; i < data / 2; ++i) putLittleEndian(wav, (i / 40) % 2 ? 0x0400 : 0xFC00, 2);
    wav.resize(bytes, '\0');  // the few bytes past the data that make up the asked size
    return wav;
}

std::string wavOfSeconds(std::uint32_t rate, double seconds) {
    return wavOfBytes(rate, 1, 44 + static_cast<std::size_t>(seconds * rate) * 2);
}

// The text with what each match of `pattern` holds after its first group set to `value`.
std::string withValue(const std::string& text, const std::regex& pattern, const std::string& value) {
    std::string out;
    std::size_t copied = 0;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), pattern);
         match != std::sregex_iterator(); ++match) {
        out += text.substr(copied, static_cast<std::size_t>(match->position(0)) - copied);
        out += match->str(1) + value;
        copied = static_cast<std::size_t>(match->position(0) + match->length(0));
    }
    return out + text.substr(copied);
}

// The original with every `key=<number>` of its char lines set to `value`.
void withEveryCharValue(const fs::path& original, const fs::path& target, const std::string& key,
                        const std::string& value) {
    const std::regex field("(\\nchar [^\\n]*\\b" + key + "=)-?[0-9]+");
    writeFile(target, withValue(contentsOf(original), field, value));
}

// The original particle file with the number under `key` set to `value`.
void withParticleValue(const fs::path& original, const fs::path& target, const std::string& key,
                       const std::string& value) {
    const std::regex entry("(<key>" + key + "</key>\\s*<(?:real|integer)>)[^<]*");
    writeFile(target, withValue(contentsOf(original), entry, value));
}

std::function<void(const fs::path&, const fs::path&)> bytes(std::function<std::string()> make) {
    return [make = std::move(make)](const fs::path&, const fs::path& target) { writeFile(target, make()); };
}

std::function<void(const fs::path&, const fs::path&)> particle(
    std::vector<std::pair<std::string, std::string>> values) {
    return [values = std::move(values)](const fs::path& original, const fs::path& target) {
        fs::path from = original;
        for (const auto& [key, value] : values) {
            withParticleValue(from, target, key, value);
            from = target;
        }
    };
}

std::function<void(const fs::path&, const fs::path&)> fontValue(std::string key, std::string value) {
    return
        [key = std::move(key), value = std::move(value)](const fs::path& original, const fs::path& target) {
            withEveryCharValue(original, target, key, value);
        };
}

std::function<void(const fs::path&, const fs::path&)> sparse(std::uintmax_t size) {
    return [size](const fs::path&, const fs::path& target) { writeSparse(target, size); };
}

}  // namespace

const std::vector<HostileFile>& hostileFiles() {
    constexpr std::uintmax_t kMegabyte = 1u << 20;
    static const std::vector<HostileFile> files = {
        // Pictures: sides and pixel counts are checked in the header, before anything is decoded.
        {"a 96-byte picture that claims 60000 x 60000 pixels",
         "default_bg.png",
         {"60000 x 60000 pixels, over the limit"},
         kTour,
         bytes([] { return lyingPng(60000, 60000, 39); })},
        {"a 1-bit 20000 x 20000 picture (48 KB)",
         "default_bg.png",
         {"20000 x 20000 pixels, over the limit"},
         kTour,
         bytes([] { return greyPng(20000, 20000, 1); })},
        {"a 4096 x 1024 picture: both limits, just within", "default_bg.png", {}, kTour, bytes([] {
             return greyPng(4096, 1024, 8);
         })},
        {"a 4097 x 1 picture: one pixel wider than the limit",
         "default_bg.png",
         {"4097 x 1 pixels, over the limit"},
         kTour,
         bytes([] { return greyPng(4097, 1, 8); })},
        {"a 2048 x 2049 picture: 2048 pixels more than the limit",
         "default_bg.png",
         {"2048 x 2049 pixels, over the limit"},
         kTour,
         bytes([] { return greyPng(2048, 2049, 8); })},
        {"an 855-byte particle picture whose data cannot make its 1024 x 1024 pixels",
         "particle_sparkle.png",
         {"picture cannot be read: particle_sparkle.png"},
         kTour,
         bytes([] { return lyingPng(1024, 1024, 798); })},
        {"an empty font picture", "font.png", {"picture cannot be read: font.png"}, kTour, bytes([] {
             return "";
         })},
        // Particle files: values beyond a screen are taken as limits; drawing is bounded by the frame.
        {"particles of size 1e9",
         "mathsBGParticle.plist",
         {"startParticleSize 1e+09 to 2048", "would cover more than half the frame"},
         kTour,
         particle({{"startParticleSize", "1e9"}, {"finishParticleSize", "1e9"}})},
        {"particles of size 1000",
         "mathsBGParticle.plist",
         {"would cover more than half the frame"},
         kTour,
         particle({{"startParticleSize", "1000"}, {"finishParticleSize", "1000"}})},
        {"particles of size 2048: the limit",
         "mathsBGParticle.plist",
         {"would cover more than half the frame"},
         kTour,
         particle({{"startParticleSize", "2048"}, {"startParticleSizeVariance", "0"}})},
        {"particles of size 2049: just beyond the limit",
         "mathsBGParticle.plist",
         {"startParticleSize 2049 to 2048", "would cover more than half the frame"},
         kTour,
         particle({{"startParticleSize", "2049"}, {"startParticleSizeVariance", "0"}})},
        {"10,000 particles",
         "mathsBGParticle.plist",
         {"maxParticles 10000 to 1000", "would cover more than half the frame"},
         kTour,
         particle({{"maxParticles", "10000"}, {"emissionRate", "10000"}})},
        {"1000 particles: the limit",
         "mathsBGParticle.plist",
         {},
         kTour,
         particle({{"maxParticles", "1000"},
                   {"emissionRate", "1000"},
                   {"startParticleSize", "4"},
                   {"startParticleSizeVariance", "0"},
                   {"finishParticleSize", "4"},
                   {"finishParticleSizeVariance", "0"}})},
        {"1001 particles: one more than the limit",
         "mathsBGParticle.plist",
         {"maxParticles 1001 to 1000"},
         kTour,
         particle({{"maxParticles", "1001"},
                   {"emissionRate", "1001"},
                   {"startParticleSize", "4"},
                   {"startParticleSizeVariance", "0"},
                   {"finishParticleSize", "4"},
                   {"finishParticleSizeVariance", "0"}})},
        {"a 2 MB particle file",
         "trainSmak.plist",
         {"trainSmak.plist is 2.0 MB, over the limit of 1.0 MB"},
         kTour,
         sparse(2 * kMegabyte)},
        // Effects: decoded whole, so their size and length are checked before decoding.
        {"a 100 MB tap sound",
         "btn_click.mp3",
         {"btn_click.mp3 is 100.0 MB, over the limit of 1.0 MB"},
         kTour,
         sparse(100 * kMegabyte)},
        {"a tap sound of 1 MB exactly (5.9 s at 44.1 kHz in stereo)", "btn_click.mp3", {}, kTour, bytes([] {
             return wavOfBytes(44100, 2, kMegabyte);
         })},
        {"a tap sound one byte over 1 MB",
         "btn_click.mp3",
         {"btn_click.mp3 is 1048577 bytes, over the limit of 1048576 bytes"},
         kTour,
         bytes([] { return wavOfBytes(44100, 2, kMegabyte + 1); })},
        {"a tap sound of 9.9 s: just within the limit", "btn_click.mp3", {}, kTour, bytes([] {
             return wavOfSeconds(8000, 9.9);
         })},
        {"a tap sound of 10.1 s: just beyond the limit",
         "btn_click.mp3",
         {"lasts 10.1 s, over the limit of 10 s"},
         kTour,
         bytes([] { return wavOfSeconds(8000, 10.1); })},
        {"a tap sound whose header says 0.13 s and that holds 38 s",
         "btn_click.mp3",
         {"s, over the limit of 10 s for effects"},
         kTour,
         [](const fs::path& original, const fs::path& target) {
             const std::string once = contentsOf(original);
             std::string repeated;
             while (repeated.size() < std::size_t{450} * 1024) repeated += once;
             writeFile(target, repeated);
         }},
        // The bitmap font: numbers beyond a page picture are refused; sums cannot overflow.
        {"a font with xadvance=2000000000",
         "font.fnt",
         {"xadvance 2000000000 is beyond the limit of 4096"},
         kTour,
         fontValue("xadvance", "2000000000")},
        {"a font with xoffset=2147483647",
         "font.fnt",
         {"xoffset 2147483647 is beyond the limit of 4096"},
         kTour,
         fontValue("xoffset", "2147483647")},
        {"a font with xadvance=4096: the limit", "font.fnt", {}, kTour, fontValue("xadvance", "4096")},
        {"a font with xadvance=4097: just beyond the limit",
         "font.fnt",
         {"xadvance 4097 is beyond the limit of 4096"},
         kTour,
         fontValue("xadvance", "4097")},
        {"a 95 MB font description",
         "font.fnt",
         {"font.fnt is 95.0 MB, over the limit of 1.0 MB"},
         kTour,
         sparse(95 * kMegabyte)},
    };
    return files;
}

void copyWithHostileFiles(const fs::path& from, const fs::path& to,
                          const std::vector<const HostileFile*>& cases) {
    fs::remove_all(to);
    fs::create_directories(to);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(from)) {
        const fs::path target = to / fs::relative(entry.path(), from);
        if (entry.is_directory()) {
            fs::create_directories(target);
            continue;
        }
        std::error_code linked;
        fs::create_hard_link(entry.path(), target, linked);
        if (linked) fs::copy_file(entry.path(), target);
    }
    std::set<std::string> replaced;
    for (const HostileFile* file : cases) {
        if (!replaced.insert(file->replaces).second) continue;
        const fs::path target = to / file->replaces;
        // The link goes first: writing through it would change the original.
        fs::remove(target);
        file->write(from / file->replaces, target);
    }
}
