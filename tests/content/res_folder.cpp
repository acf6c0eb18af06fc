/*
 * Joins names to the resource and generator paths that the build compiles in as macros, and fills
 * printf-style names, cut to 127 characters if longer.
 */
#include "tests/content/res_folder.h"

#include <cstdio>

namespace content_tests {

std::filesystem::path resFolder() {
    return QUILLORY_TEST_RES_DIR;
}

std::filesystem::path resFile(const std::string& name) {
    return resFolder() / name;
}

std::filesystem::path generator() {
    return QUILLORY_TEST_GENERATOR;
}

std::string formatName(const char* pattern, int a, int b) {
    char name[128];
    std::snprintf(name, sizeof name, pattern, a, b);
    return name;
}

}  // namespace content_tests
