#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// Files made to hurt: a picture whose header claims 60000 x 60000 pixels, particles a billion
// points wide, an effect of 28 hours, a font whose advance overflows a sum, and the edges of each
// limit, just within and just beyond. Each takes the place of one file of the resource folder.
struct HostileFile {
    // What the file is, for people: "a 96-byte picture that claims 60000 x 60000 pixels".
    std::string name;
    // The resource it replaces.
    std::string replaces;
    // A piece of each log line that must tell the problem, once; none for a file within the limits.
    std::vector<std::string> told;
    // The script of desktop/scripts/ whose play meets the file (at 1024 x 768, seed 7).
    std::string script;
    // Writes the file at `target`, given the original it replaces.
    std::function<void(const std::filesystem::path& original, const std::filesystem::path& target)> write;
};

// The table, in a fixed order.
const std::vector<HostileFile>& hostileFiles();

// Makes `to` a copy of the resource folder `from` (hard links where the file system allows,
// copies elsewhere) with the files of the cases in place of the originals. Where two cases
// replace the same file, the first one wins.
void copyWithHostileFiles(const std::filesystem::path& from, const std::filesystem::path& to,
                          const std::vector<const HostileFile*>& cases);
