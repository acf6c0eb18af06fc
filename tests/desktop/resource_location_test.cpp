#include "desktop/resource_location.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace desktop {
namespace {

namespace fs = std::filesystem;

struct LayoutCase {
    const char* name;
    std::vector<const char*> folders;  // made below the root
    const char* program;               // the program's folder
    const char* expected;              // below the root; empty for the working folder's "res"
};

class ResourceLayouts : public ::testing::TestWithParam<LayoutCase> {
  protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("quillory-layout-" + std::string(GetParam().name) + "-" + std::to_string(::getpid()));
        fs::remove_all(root);
        for (const char* folder : GetParam().folders) fs::create_directories(root / folder);
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path root;
};

TEST_P(ResourceLayouts, FindThePackBesideTheProgram) {
    const LayoutCase& c = GetParam();
    const fs::path found = resourceDirectoryFor(root / c.program);
    if (std::string(c.expected).empty()) {
        EXPECT_EQ(found, fs::path("res"));
    } else {
        EXPECT_EQ(fs::canonical(found), fs::canonical(root / c.expected));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ResourceLayouts,
    ::testing::Values(LayoutCase{"BuildTree", {"build/desktop", "build/res"}, "build/desktop", "build/res"},
                      LayoutCase{
                          "Installed", {"usr/bin", "usr/share/quillory"}, "usr/bin", "usr/share/quillory"},
                      LayoutCase{"InstalledUnderLocal",
                                 {"usr/local/bin", "usr/local/share/quillory"},
                                 "usr/local/bin",
                                 "usr/local/share/quillory"},
                      LayoutCase{"BuildTreeFirst", {"x/bin", "x/res", "x/share/quillory"}, "x/bin", "x/res"},
                      LayoutCase{"Neither", {"usr/bin", "usr/share/other"}, "usr/bin", ""}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ResourceLayout, AProgramOfUnknownFolderLooksInTheWorkingFolder) {
    EXPECT_EQ(resourceDirectoryFor({}), fs::path("res"));
}

}  // namespace
}  // namespace desktop
