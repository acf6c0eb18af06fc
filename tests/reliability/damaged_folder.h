#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Damaged copies of a resource folder, as a bad unpacking, a full disk or a broken download
// would leave them.
enum class Damage { Removed, Emptied, Truncated, Garbage, GarbageAfterHeader };

struct DamagedFile {
    std::string name;
    Damage damage;
};

const char* damageName(Damage damage);

// Copies `from` into `to` (emptied first) without a random fifth of its files.
std::vector<DamagedFile> copyWithoutAFifth(const std::filesystem::path& from, const std::filesystem::path& to,
                                           std::uint32_t seed);

// Copies `from` into `to` (emptied first) and breaks a random quarter of its pictures, sounds and
// particle files, and always the bitmap font and its page picture: emptied, cut short, or garbage
// (from the first byte, or after a header that still looks right).
std::vector<DamagedFile> copyWithBrokenFiles(const std::filesystem::path& from,
                                             const std::filesystem::path& to, std::uint32_t seed);
