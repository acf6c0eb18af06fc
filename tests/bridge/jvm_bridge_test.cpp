// The game's library in a real Java VM, with an activity that records what it receives. The game
// runs as on Android: on a thread of its own, started through SDL_main, its analytics and shares
// reaching the activity through the JNI bridge.

#include <gtest/gtest.h>

#include <thread>

#include "tests/android/android_library.h"
#include "tests/bridge/java_vm_fixture.h"

namespace {

const auto* const environment = ::testing::AddGlobalTestEnvironment(new JavaVmEnvironment);

constexpr const char* kActivity = "com.tolvane.game.MainActivity";

// From launch to the main menu, past the first-run notice (OK), then the drop-down's share button.
constexpr std::string_view kShareFromTheMainMenu =
    "wait 3.4\n"
    "tap 512 724\n"
    "wait 0.5\n"
    "tap 82.5 417\n"
    "wait 0.1\n";

TEST(JavaActivity, LoadingFindsEveryMethodWithoutALine) {
    EXPECT_EQ(linesWith(JavaVmEnvironment::loadOutput(), "bridge:"), std::vector<std::string>{});
}

// The thread is not the VM's: the bridge attaches it, and there FindClass would see only the system
// class loader, which cannot find the activity.
TEST(JavaActivity, EventsFromTheGamesOwnThreadReachTheActivity) {
    const AndroidLibrary library(QUILLORY_ANDROID_LIBRARY);
    HeadlessStart start;
    takeActivityCalls();
    int status = -1;
    std::thread game([&] { status = start.play(library, kShareFromTheMainMenu); });
    game.join();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(start.screens(), (std::vector<std::string>{"SplashScreen", "MainScreen"}));
    EXPECT_EQ(takeActivityCalls(), (std::vector<std::string>{"onLogEvent[newuser]", "onLogEvent[MainScreen]",
                                                             "onSharePost[][][]"}));
}

// A thread attached to the VM with a Java exception pending starts the game: the exception is the
// caller's, so it is still pending (the same object) afterwards, and no JNI call was made while it
// was (-Xcheck:jni would have said so); the event still reaches the activity.
TEST(JavaActivity, AnExceptionPendingInTheCallerIsStillPendingAfterwards) {
    const AndroidLibrary library(QUILLORY_ANDROID_LIBRARY);
    HeadlessStart start;
    takeActivityCalls();
    int status = -1;
    bool pendingAfterwards = false;
    bool sameException = false;
    CapturedOutput output;
    std::thread game([&] {
        JNIEnv* env = nullptr;
        JavaVmEnvironment::vm()->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
        env->ThrowNew(env->FindClass("java/lang/IllegalStateException"), "the caller's own");
        jthrowable thrown = env->ExceptionOccurred();
        status = start.play(library, "wait 0.1\n");  // the first launch reports "newuser"
        pendingAfterwards = env->ExceptionCheck();
        jthrowable pending = env->ExceptionOccurred();
        env->ExceptionClear();
        sameException = env->IsSameObject(pending, thrown);
        JavaVmEnvironment::vm()->DetachCurrentThread();
    });
    game.join();
    const std::string written = output.text();
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(pendingAfterwards);
    EXPECT_TRUE(sameException);
    EXPECT_EQ(linesWith(written, "exception pending"), std::vector<std::string>{}) << written;
    EXPECT_EQ(takeActivityCalls(), std::vector<std::string>{"onLogEvent[newuser]"});
}

TEST(JavaActivity, NativeMethodsTakeThePackageNameAndTheUnpackingReport) {
    CapturedOutput output;
    callWithString(kActivity, "onCreate", "com.tolvane.first");
    // 252 bytes, then a character outside the BMP (a surrogate pair in Java, 4 bytes in UTF-8).
    callWithString(kActivity, "SetPackageName", std::string(252, 'a') + "\xF0\x9F\x98\x80" + "b");
    callStatic(kActivity, "SetPackageName", "(Ljava/lang/String;)V", jvalue{.l = nullptr});
    jvalue flag{};
    flag.z = JNI_TRUE;
    callStatic("com.tolvane.game.ResourceUnpacker", "nativeUnzipCallBack", "(Z)V", flag);
    flag.z = JNI_FALSE;
    callStatic("com.tolvane.game.ResourceUnpacker", "nativeUnzipCallBack", "(Z)V", flag);
    const std::string written = output.text();
    EXPECT_EQ(linesWith(written, "package name:"),
              std::vector<std::string>{"package name: the activity passed no string"});
    std::vector<std::string> reports;
    for (const std::string& line : linesWith(written, "")) {
        if (line == "1" || line == "0") reports.push_back(line);
    }
    EXPECT_EQ(reports, (std::vector<std::string>{"1", "0"})) << written;
    EXPECT_FALSE(JavaVmEnvironment::env()->ExceptionCheck());
}

}  // namespace
