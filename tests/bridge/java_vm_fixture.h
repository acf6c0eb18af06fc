#pragma once

#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <string_view>
#include <vector>

// A real Java VM for the whole test program (a process can start only one), with the test's
// activity classes on its class path and the game's shared library loaded through them.
class JavaVmEnvironment : public ::testing::Environment {
  public:
    void SetUp() override;
    void TearDown() override {}

    static JNIEnv* env() { return env_; }

  private:
    static JavaVM* vm_;
    static JNIEnv* env_;
};

// Calls a static void method of a test class with one argument (a string or a boolean).
void callStatic(const char* className, const char* method, const char* signature, jvalue argument);
void callWithString(const char* className, const char* method, std::string_view utf8);
// MainActivity.takeCalls(): the calls it received since the last take, one per entry.
std::vector<std::string> takeActivityCalls();
