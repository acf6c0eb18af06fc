#include "desktop/scene_dump.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace desktop {
namespace {

using nlohmann::json;

DumpNode sprite() {
    DumpNode node;
    node.type = "Sprite";
    node.name = "star \"big\"\n";
    node.tag = 7;
    node.z = -2;
    node.visible = false;
    node.position = {100.5f, 0.1f};
    node.scale = {2.0f, -1.0f};
    node.rotation = 90.0f;
    node.opacity = 128;
    node.bbox = {36.5f, -64.0f, 128.0f, 128.0f};
    node.texture = "btn_back.png";
    node.actions = 3;
    return node;
}

TEST(SceneDump, WritesEveryFieldOfEveryNode) {
    SceneDump dump;
    dump.time = 1.5;
    dump.window = {1024, 768};
    dump.screen = "DemoHome";
    DumpNode root;
    root.type = "Scene";
    root.bbox = {0, 0, 1024, 768};
    DumpNode layer;
    layer.type = "DemoHome";
    layer.text = "A for Apple";
    layer.children = {sprite(), sprite()};
    root.children.push_back(layer);
    dump.root = root;

    const json parsed = json::parse(toJson(dump));
    EXPECT_EQ(parsed["time"], 1.5);
    EXPECT_EQ(parsed["window"], json::array({1024, 768}));
    EXPECT_EQ(parsed["screen"], "DemoHome");
    EXPECT_EQ(parsed["root"]["type"], "Scene");
    EXPECT_EQ(parsed["root"]["bbox"], json::array({0, 0, 1024, 768}));
    EXPECT_EQ(parsed["root"]["texture"], nullptr);
    EXPECT_EQ(parsed["root"]["text"], nullptr);
    const json& screen = parsed["root"]["children"][0];
    EXPECT_EQ(screen["text"], "A for Apple");
    ASSERT_EQ(screen["children"].size(), 2u);
    const json& leaf = screen["children"][1];
    EXPECT_EQ(leaf["type"], "Sprite");
    EXPECT_EQ(leaf["name"], "star \"big\"\n");
    EXPECT_EQ(leaf["tag"], 7);
    EXPECT_EQ(leaf["z"], -2);
    EXPECT_EQ(leaf["visible"], false);
    EXPECT_EQ(leaf["position"], json::array({100.5, 0.1}));
    EXPECT_EQ(leaf["scale"], json::array({2, -1}));
    EXPECT_EQ(leaf["rotation"], 90);
    EXPECT_EQ(leaf["opacity"], 128);
    EXPECT_EQ(leaf["bbox"], json::array({36.5, -64, 128, 128}));
    EXPECT_EQ(leaf["texture"], "btn_back.png");
    EXPECT_EQ(leaf["actions"], 3);
    EXPECT_EQ(leaf["children"], json::array());
    // Every node has exactly the fields QA reads.
    EXPECT_EQ(leaf.size(), 14u);
}

TEST(SceneDump, FloatsAreWrittenShortAndNonFiniteValuesAsNull) {
    DumpNode node = sprite();
    node.position = {0.1f, std::numeric_limits<float>::quiet_NaN()};
    node.rotation = std::numeric_limits<float>::infinity();
    SceneDump dump;
    dump.root = node;
    const std::string text = toJson(dump);
    EXPECT_NE(text.find("\"position\": [0.1, null]"), std::string::npos) << text;
    EXPECT_NE(text.find("\"rotation\": null"), std::string::npos) << text;
    EXPECT_TRUE(json::accept(text));
}

TEST(SceneDump, NothingRunningGivesNulls) {
    const json parsed = json::parse(toJson(SceneDump{}));
    EXPECT_EQ(parsed["screen"], nullptr);
    EXPECT_EQ(parsed["root"], nullptr);
    EXPECT_EQ(parsed["time"], 0);
}

TEST(SceneDump, BytesThatAreNotTextStillMakeValidJson) {
    DumpNode node = sprite();
    node.name = "bad \xff\xfe byte and a \x01 control";
    SceneDump dump;
    dump.root = node;
    EXPECT_TRUE(json::accept(toJson(dump)));
}

}  // namespace
}  // namespace desktop
