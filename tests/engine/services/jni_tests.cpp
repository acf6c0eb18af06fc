#include <gtest/gtest.h>

#include <thread>

#include "engine/jni/java_vm.h"
#include "tests/engine/services/trace_capture.h"

namespace {

// One VM for the whole process: a VM cannot be started again once destroyed.
JavaVM* startedVM() {
    static JavaVM* vm = []() -> JavaVM* {
        JavaVMOption options[] = {{const_cast<char*>("-Xrs"), nullptr}};
        JavaVMInitArgs arguments{};
        arguments.version = JNI_VERSION_1_8;
        arguments.nOptions = 1;
        arguments.options = options;
        JavaVM* created = nullptr;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &arguments) != JNI_OK) return nullptr;
        return created;
    }();
    return vm;
}

class JavaVMTest : public ::testing::Test {
  protected:
    void SetUp() override {
        vm = startedVM();
        ASSERT_NE(vm, nullptr);
        engine::jni::setJavaVM(vm);
    }
    void TearDown() override { engine::jni::setJavaVM(nullptr); }

    JavaVM* vm = nullptr;
};

TEST(JavaVMAbsentTest, EveryLookupAndCallFailsWithoutAVM) {
    engine::jni::setJavaVM(nullptr);
    EXPECT_EQ(engine::jni::environment(), nullptr);
    EXPECT_FALSE(engine::jni::JavaClass::find(nullptr, "java/lang/System"));
    EXPECT_EQ(engine::jni::newJavaString(nullptr, "text"), nullptr);
    EXPECT_FALSE(engine::jni::readJavaString(nullptr, nullptr));
}

TEST_F(JavaVMTest, AClassFoundOnOneThreadIsCalledFromAThreadNotYetAttached) {
    const auto system = engine::jni::JavaClass::find(engine::jni::environment(), "java/lang/System");
    ASSERT_TRUE(system);
    const auto gc = system->staticVoidMethod(engine::jni::environment(), "gc", "()V");
    ASSERT_TRUE(gc);
    EXPECT_EQ(gc->name(), "java/lang/System.gc");
    bool detachedBefore = false;
    bool called = false;
    std::thread worker([&] {
        void* env = nullptr;
        detachedBefore = vm->GetEnv(&env, JNI_VERSION_1_6) == JNI_EDETACHED;
        called = gc->call({});
    });
    worker.join();
    EXPECT_TRUE(detachedBefore);
    EXPECT_TRUE(called);
}

TEST_F(JavaVMTest, MissingClassOrMethodGivesNothingAndLeavesNoException) {
    JNIEnv* env = engine::jni::environment();
    ASSERT_NE(env, nullptr);
    EXPECT_FALSE(engine::jni::JavaClass::find(env, "com/tolvane/game/NoSuchActivity"));
    EXPECT_FALSE(env->ExceptionCheck());
    const auto string = engine::jni::JavaClass::find(env, "java/lang/String");
    ASSERT_TRUE(string);
    struct Case {
        const char* name;
        const char* signature;
    };
    for (const Case& c :
         {Case{"onLogEvent", "(Ljava/lang/String;)V"}, Case{"valueOf", "(I)V"} /* wrong return */,
          Case{"length", "()I"} /* not static */}) {
        EXPECT_FALSE(string->staticVoidMethod(env, c.name, c.signature)) << c.name << c.signature;
        EXPECT_FALSE(env->ExceptionCheck()) << c.name << c.signature;
    }
}

// JNI allows next to nothing while an exception is pending: the caller's is set aside for the
// engine's look-ups and calls, even one that throws itself, and is pending again afterwards.
TEST_F(JavaVMTest, TheCallersPendingExceptionOutlivesLookUpsAndCalls) {
    JNIEnv* env = engine::jni::environment();
    ASSERT_NE(env, nullptr);
    ASSERT_EQ(env->ThrowNew(env->FindClass("java/lang/IllegalStateException"), "the caller's own"), 0);
    jthrowable callers = env->ExceptionOccurred();

    const auto system = engine::jni::JavaClass::find(env, "java/lang/System");
    ASSERT_TRUE(system);
    const auto gc = system->staticVoidMethod(env, "gc", "()V");
    const auto loadLibrary = system->staticVoidMethod(env, "loadLibrary", "(Ljava/lang/String;)V");
    ASSERT_TRUE(gc);
    ASSERT_TRUE(loadLibrary);
    EXPECT_TRUE(gc->call({}));
    EXPECT_FALSE(loadLibrary->call({"quillory-no-such-library"}));

    ASSERT_TRUE(env->ExceptionCheck());
    jthrowable pending = env->ExceptionOccurred();
    env->ExceptionClear();
    EXPECT_TRUE(env->IsSameObject(pending, callers));
    env->DeleteLocalRef(pending);
    env->DeleteLocalRef(callers);
}

TEST_F(JavaVMTest, AnExceptionOfTheCallsOwnIsLoggedAndCleared) {
    JNIEnv* env = engine::jni::environment();
    ASSERT_NE(env, nullptr);
    const auto loadLibrary = engine::jni::JavaClass::find(env, "java/lang/System")
                                 ->staticVoidMethod(env, "loadLibrary", "(Ljava/lang/String;)V");
    ASSERT_TRUE(loadLibrary);
    TraceCapture trace;
    EXPECT_FALSE(loadLibrary->call({"quillory-no-such-library"}));
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(trace.matching({R"("kind": "log")", "java/lang/System.loadLibrary threw"}).size(), 1u);
}

TEST_F(JavaVMTest, ConvertsUtf8TextIntoJavaStringsAndBack) {
    JNIEnv* env = engine::jni::environment();
    ASSERT_NE(env, nullptr);
    struct Case {
        const char* utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"com.tolvane.game", u"com.tolvane.game"},
        {"A\xF0\x9F\x98\x80\xC3\xA9", u"A\U0001F600\u00E9"},  // beyond the BMP: a surrogate pair
        {"a\xFF"
         "b\xC3",
         u"a\uFFFDb\uFFFD"},          // ill-formed bytes
        {"\xE0\x80\xAF", u"\uFFFD"},  // overlong
        {"", u""},
        {nullptr, u""},
    };
    for (const Case& c : cases) {
        jstring text = engine::jni::newJavaString(env, c.utf8);
        ASSERT_NE(text, nullptr);
        const jsize length = env->GetStringLength(text);
        std::u16string units(static_cast<std::size_t>(length), u'\0');
        env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
        EXPECT_EQ(units, c.utf16) << (c.utf8 ? c.utf8 : "(null)");
        EXPECT_EQ(engine::jni::readJavaString(env, text), c.utf16) << (c.utf8 ? c.utf8 : "(null)");
        env->DeleteLocalRef(text);
    }
}

}  // namespace
