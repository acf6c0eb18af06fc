// Two runs of the generator write the same bytes, and the same as the build's own run.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "content/core/process.h"
#include "tests/content/res_folder.h"

namespace content_tests {
namespace {

namespace fs = std::filesystem;

std::map<std::string, std::string> readFolder(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        files[entry.path().filename().string()] = bytes.str();
    }
    return files;
}

class Determinism : public ::testing::Test {
  protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("quillory_content_test_" + std::to_string(::getpid()));
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    std::map<std::string, std::string> generate(const std::string& name, const std::string& groups) {
        const fs::path out = root / name;
        content::runProgram(
            {generator().string(), "--out", out.string(), "--threads", "2", "--only", groups});
        return readFolder(out);
    }

    fs::path root;
};

TEST_F(Determinism, TwoRunsWriteTheSameBytes) {
    // Pictures, plist text, the font, and sounds made by sox and lame.
    const std::string groups = "buttons,train,particles,font,effects";
    const auto first = generate("first", groups);
    const auto second = generate("second", groups);
    ASSERT_GT(first.size(), 20u);
    EXPECT_EQ(first.size(), second.size());
    for (const auto& [name, bytes] : first) {
        ASSERT_TRUE(second.contains(name)) << name;
        EXPECT_TRUE(bytes == second.at(name)) << name << " differs between two runs";
        const fs::path built = resFile(name);
        std::ifstream in(built, std::ios::binary);
        std::stringstream builtBytes;
        builtBytes << in.rdbuf();
        EXPECT_TRUE(bytes == builtBytes.str()) << name << " differs from the build's resource folder";
    }
}

}  // namespace
}  // namespace content_tests
