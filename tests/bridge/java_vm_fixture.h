#pragma once

#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <string_view>
#include <vector>

// A real Java VM for the whole test program (a process can start only one), under -Xcheck:jni.
// Its class path holds only the test's host; the app's classes (an activity and the resource
// unpacker) come from a class loader of their own, as on Android, and the game's library is loaded
// through them, so that its JNI_OnLoad runs with the app's loader in force.
class JavaVmEnvironment : public ::testing::Environment {
  public:
    void SetUp() override;
    void TearDown() override {}

    static JavaVM* vm() { return runningVm; }
    static JNIEnv* env() { return mainEnv; }
    // What the process wrote to standard output and standard error while the library loaded.
    static const std::string& loadOutput() { return libraryLoadOutput; }

  private:
    static JavaVM* runningVm;
    static JNIEnv* mainEnv;
    static std::string libraryLoadOutput;
};

// Everything the process writes to standard output and standard error (the VM's own warnings
// among it) from construction until text() is asked for.
class CapturedOutput {
  public:
    CapturedOutput();
    ~CapturedOutput();
    CapturedOutput(const CapturedOutput&) = delete;
    CapturedOutput& operator=(const CapturedOutput&) = delete;

    // Ends the capture (at the first call) and gives what was written.
    const std::string& text();

  private:
    void restore();

    std::string file;
    int savedOutput = -1;
    int savedError = -1;
    std::string captured;
};

// The lines of `text` that contain `fragment`.
std::vector<std::string> linesWith(std::string_view text, std::string_view fragment);

// Calls a static void method of an app class ("com.tolvane.game.MainActivity") with one argument.
void callStatic(const char* className, const char* method, const char* signature, jvalue argument);
void callWithString(const char* className, const char* method, std::string_view utf8);
// MainActivity.takeCalls(): the calls it received since the last take, one per entry.
std::vector<std::string> takeActivityCalls();
