#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "engine/files/resource_files.h"
#include "tests/engine/services/temp_dir.h"

namespace {

class ResourceFilesTest : public ::testing::Test {
  protected:
    ResourceFilesTest() {
        dir.write("content/btn_back.png", "first");
        dir.write("content/fonts/font.fnt", "font");
        dir.write("content/very good.mp3", "praise");
        dir.write("extra/btn_back.png", "second");
        dir.write("extra/only_here.png", "extra");
        dir.write("secret.txt", "outside");
        std::filesystem::create_directories(dir / "content/folder.png");
        files.setResourceDirectory(dir / "content");
        files.addSearchPath("res");
        files.addSearchPath((dir / "extra").string());
    }

    TempDir dir;
    engine::ResourceFiles files;
};

TEST_F(ResourceFilesTest, FindsNamesInSearchPathOrder) {
    EXPECT_EQ(files.find("btn_back.png"), std::filesystem::canonical(dir / "content/btn_back.png"));
    EXPECT_EQ(files.find("only_here.png"), std::filesystem::canonical(dir / "extra/only_here.png"));
    EXPECT_EQ(files.find("fonts/font.fnt"), std::filesystem::canonical(dir / "content/fonts/font.fnt"));
    EXPECT_EQ(files.read("very good.mp3"), "praise");
    EXPECT_EQ(files.find("missing.png"), std::nullopt);
    EXPECT_EQ(files.find("folder.png"), std::nullopt);  // a folder is no resource
    EXPECT_EQ(files.read("missing.png"), std::nullopt);
}

TEST_F(ResourceFilesTest, SubfolderOfResIsResolvedUnderTheResourceDirectory) {
    engine::ResourceFiles fonts;
    fonts.setResourceDirectory(dir / "content");
    fonts.addSearchPath("res/fonts");
    EXPECT_EQ(fonts.find("font.fnt"), std::filesystem::canonical(dir / "content/fonts/font.fnt"));
}

TEST_F(ResourceFilesTest, RefusesNamesThatLeaveTheResourceFolders) {
    std::filesystem::create_symlink(dir / "secret.txt", dir / "content/link.txt");
    std::filesystem::create_symlink(dir.path(), dir / "content/up");
    const std::string absolute = (dir / "secret.txt").string();
    const std::string_view refused[] = {
        "",
        "../secret.txt",
        "fonts/../../secret.txt",
        "fonts/..",
        "./btn_back.png",
        absolute,
        "fonts\\font.fnt",
        std::string_view("btn_back.png\0.txt", 17),
        "link.txt",       // a link that points outside
        "up/secret.txt",  // through a linked folder
    };
    for (const std::string_view name : refused) {
        EXPECT_EQ(files.find(name), std::nullopt) << name;
        EXPECT_EQ(files.read(name), std::nullopt) << name;
    }
    EXPECT_TRUE(engine::ResourceFiles::isAcceptableName("a..b.png"));  // dots inside a name are fine
}

TEST_F(ResourceFilesTest, ReadRefusesFilesBeyondTheLimit) {
    EXPECT_EQ(files.read("btn_back.png", 5), "first");
    EXPECT_EQ(files.read("btn_back.png", 4), std::nullopt);
}

TEST_F(ResourceFilesTest, SharedSearchPathServesTheEngineLoaders) {
    engine::ResourceFiles& shared = engine::resourceFiles();
    shared.setResourceDirectory(dir / "content");
    shared.clearSearchPath();
    shared.addSearchPath("res");
    EXPECT_EQ(engine::resolveResource("btn_back.png"),
              std::filesystem::canonical(dir / "content/btn_back.png").string());
    EXPECT_EQ(engine::resolveResource("../secret.txt"), std::nullopt);
    shared.clearSearchPath();
}

}  // namespace
