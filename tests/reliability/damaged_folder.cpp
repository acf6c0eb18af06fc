#include "tests/reliability/damaged_folder.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <random>

namespace fs = std::filesystem;

namespace {

// How much of a file's start stays when the garbage comes after a header: the signature and
// the first chunk of a picture, the first frame header of a sound.
constexpr std::size_t kHeaderBytes = 64;

std::vector<fs::path> filesOf(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), folder));
    }
    // The directory's order is the file system's; sorted, the same seed breaks the same files.
    std::ranges::sort(files);
    return files;
}

void freshCopy(const fs::path& from, const fs::path& to) {
    fs::remove_all(to);
    fs::create_directories(to);
    fs::copy(from, to, fs::copy_options::recursive);
}

std::string contentsOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

bool isContent(const fs::path& name) {
    const std::string extension = name.extension().string();
    return extension == ".png" || extension == ".mp3" || extension == ".wav" || extension == ".plist" ||
           extension == ".fnt";
}

void breakFile(const fs::path& file, Damage damage, std::mt19937& random) {
    std::string bytes = contentsOf(file);
    std::uniform_int_distribution<int> byte(0, 255);
    switch (damage) {
        case Damage::Emptied:
            bytes.clear();
            break;
        case Damage::Truncated:
            bytes.resize(std::uniform_int_distribution<std::size_t>(0, bytes.size() * 9 / 10)(random));
            break;
        case Damage::Garbage:
            for (char& c : bytes) c = static_cast<char>(byte(random));
            break;
        case Damage::GarbageAfterHeader:
            for (std::size_t i = std::min(kHeaderBytes, bytes.size()); i < bytes.size(); ++i)
                bytes[i] = static_cast<char>(byte(random));
            break;
        case Damage::Removed:
            break;
    }
    writeFile(file, bytes);
}

}  // namespace

const char* damageName(Damage damage) {
    switch (damage) {
        case Damage::Removed:
            return "removed";
        case Damage::Emptied:
            return "emptied";
        case Damage::Truncated:
            return "cut short";
        case Damage::Garbage:
            return "garbage";
        case Damage::GarbageAfterHeader:
            break;
    }
    return "garbage after the header";
}

std::vector<DamagedFile> copyWithoutAFifth(const fs::path& from, const fs::path& to, std::uint32_t seed) {
    freshCopy(from, to);
    std::vector<fs::path> files = filesOf(to);
    std::mt19937 random(seed);
    std::shuffle(files.begin(), files.end(), random);
    files.resize(files.size() / 5);
    std::vector<DamagedFile> damaged;
    for (const fs::path& name : files) {
        fs::remove(to / name);
        damaged.push_back({name.string(), Damage::Removed});
    }
    return damaged;
}

std::vector<DamagedFile> copyWithBrokenFiles(const fs::path& from, const fs::path& to, std::uint32_t seed) {
    freshCopy(from, to);
    std::mt19937 random(seed);
    constexpr std::array kBreaks = {Damage::Emptied, Damage::Truncated, Damage::Garbage,
                                    Damage::GarbageAfterHeader};
    std::vector<DamagedFile> damaged;
    for (const fs::path& name : filesOf(to)) {
        const bool font = name.stem() == "font";
        const bool chosen = std::bernoulli_distribution(0.25)(random);
        if (!isContent(name) || !(font || chosen)) continue;
        const Damage damage =
            kBreaks[std::uniform_int_distribution<std::size_t>(0, kBreaks.size() - 1)(random)];
        breakFile(to / name, damage, random);
        damaged.push_back({name.string(), damage});
    }
    return damaged;
}
