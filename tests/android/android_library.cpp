#include "tests/android/android_library.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace fs = std::filesystem;

AndroidLibrary::AndroidLibrary(const fs::path& file) {
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        ADD_FAILURE() << "dlopen: " << dlerror();
        return;
    }
    main = reinterpret_cast<MainFunction>(dlsym(handle, "SDL_main"));
    if (!main) ADD_FAILURE() << "no SDL_main in " << file;
}

int AndroidLibrary::callMain(const std::vector<std::string>& arguments) const {
    std::vector<std::string> texts{"quillory"};
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    argv.reserve(texts.size() + 1);
    for (std::string& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);
    return main(static_cast<int>(texts.size()), argv.data());
}

HeadlessStart::HeadlessStart() {
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    folder = fs::temp_directory_path() / ("quillory-android-" + test + "-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
}

HeadlessStart::~HeadlessStart() {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

int HeadlessStart::play(const AndroidLibrary& library, std::string_view script) {
    std::ofstream(folder / "test.qs") << script;
    return library.callMain({"--headless", "--script", (folder / "test.qs").string(), "--trace",
                             (folder / "trace.jsonl").string(), "--store", (folder / "store.db").string(),
                             "--res", QUILLORY_TEST_RES_DIR, "--seed", "1"});
}

std::vector<nlohmann::json> HeadlessStart::trace(std::string_view kind) const {
    std::vector<nlohmann::json> lines;
    std::ifstream in(folder / "trace.jsonl");
    for (std::string line; std::getline(in, line);) {
        nlohmann::json parsed = nlohmann::json::parse(line);
        if (parsed["kind"] == kind) lines.push_back(std::move(parsed));
    }
    return lines;
}

std::vector<std::string> HeadlessStart::screens() const {
    std::vector<std::string> names;
    for (const nlohmann::json& line : trace("scene")) names.push_back(line["screen"]);
    return names;
}

std::vector<std::string> HeadlessStart::startLines() const {
    std::vector<std::string> texts;
    for (const nlohmann::json& line : trace("log")) {
        if (line.value("tag", "") == "main") texts.push_back(line["text"]);
    }
    return texts;
}
