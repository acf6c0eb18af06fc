#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

// The Android library as SDL's activity starts it: found by its path with dlopen (the one a Java VM
// has already loaded, or loaded here) and started through its exported SDL_main. Tests of the
// library use nothing but its exported names. It stays loaded for the process, as on Android.
class AndroidLibrary {
  public:
    explicit AndroidLibrary(const std::filesystem::path& file);

    bool loaded() const { return main != nullptr; }
    // SDL_main("quillory", arguments...): the exit status.
    int callMain(const std::vector<std::string>& arguments) const;

  private:
    using MainFunction = int (*)(int, char**);
    MainFunction main = nullptr;
};

// One headless start of the game through SDL_main in a folder of its own, which holds the script,
// the trace and the store; the built resources are the test's.
class HeadlessStart {
  public:
    // A fresh folder for this test (its name and the process's id), removed again at the end.
    HeadlessStart();
    ~HeadlessStart();
    HeadlessStart(const HeadlessStart&) = delete;
    HeadlessStart& operator=(const HeadlessStart&) = delete;

    // Plays the script; a later start in the same folder keeps the store and writes a new trace.
    int play(const AndroidLibrary& library, std::string_view script);

    // The last start's trace lines of one kind.
    std::vector<nlohmann::json> trace(std::string_view kind) const;
    // The screens it showed, in order.
    std::vector<std::string> screens() const;
    // The texts of its log lines under the tag "main".
    std::vector<std::string> startLines() const;

  private:
    std::filesystem::path folder;
};
