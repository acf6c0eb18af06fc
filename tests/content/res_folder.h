#pragma once

#include <filesystem>
#include <string>

namespace content_tests {

// The resource folder that the build's content generator wrote.
std::filesystem::path resFolder();

// A file of that folder.
std::filesystem::path resFile(const std::string& name);

// The generator itself, for runs of its own.
std::filesystem::path generator();

// A printf-style name filled with one or two numbers: "obj_%d_%d.png", 3, 2 -> "obj_3_2.png".
std::string formatName(const char* pattern, int a, int b = 0);

}  // namespace content_tests
