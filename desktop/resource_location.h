#pragma once

#include <filesystem>

namespace desktop {

// Where the resource pack lies for a program in `programFolder`: in a build tree the program is
// <build>/desktop/quillory and the pack <build>/res; installed it is <prefix>/bin/quillory and
// the pack <prefix>/share/quillory (the relative way is fixed by the build, so an unpacked or
// relocated tree works too). The first that exists, in that order; else "res" in the working
// folder.
std::filesystem::path resourceDirectoryFor(const std::filesystem::path& programFolder);

}  // namespace desktop
