#include <gtest/gtest.h>

#include <thread>

#include "engine/jni/java_vm.h"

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

TEST(JavaVMAbsentTest, EveryLookupFailsWithoutAVM) {
    engine::jni::setJavaVM(nullptr);
    EXPECT_EQ(engine::jni::environment(), nullptr);
    EXPECT_FALSE(engine::jni::findStaticMethod("java/lang/String", "valueOf", "(I)Ljava/lang/String;"));
    EXPECT_EQ(engine::jni::newJavaString(nullptr, "text"), nullptr);
}

TEST_F(JavaVMTest, FindsAndCallsAStaticMethod) {
    const auto method = engine::jni::findStaticMethod("java/lang/String", "valueOf", "(I)Ljava/lang/String;");
    ASSERT_TRUE(method);
    JNIEnv* env = method->env();
    auto text =
        static_cast<jstring>(env->CallStaticObjectMethod(method->owner(), method->method(), jint{42}));
    ASSERT_NE(text, nullptr);
    const char* chars = env->GetStringUTFChars(text, nullptr);
    EXPECT_STREQ(chars, "42");
    env->ReleaseStringUTFChars(text, chars);
    env->DeleteLocalRef(text);
}

TEST_F(JavaVMTest, MissingClassOrMethodGivesNothingAndClearsTheException) {
    EXPECT_FALSE(engine::jni::findStaticMethod("com/tolvane/game/NoSuchActivity", "onLogEvent",
                                               "(Ljava/lang/String;)V"));
    JNIEnv* env = engine::jni::environment();
    ASSERT_NE(env, nullptr);
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_FALSE(engine::jni::findStaticMethod("java/lang/String", "onLogEvent", "(Ljava/lang/String;)V"));
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_FALSE(engine::jni::findStaticMethod("java/lang/String", "valueOf", "(I)V"));  // wrong signature
    EXPECT_FALSE(env->ExceptionCheck());
}

TEST_F(JavaVMTest, AttachesAThreadThatIsNotYetAttached) {
    bool detachedBefore = false;
    bool found = false;
    std::thread worker([&] {
        void* env = nullptr;
        detachedBefore = vm->GetEnv(&env, JNI_VERSION_1_6) == JNI_EDETACHED;
        found = engine::jni::findStaticMethod("java/lang/Math", "abs", "(I)I").has_value();
    });
    worker.join();
    EXPECT_TRUE(detachedBefore);
    EXPECT_TRUE(found);
}

TEST_F(JavaVMTest, ConvertsUtf8TextIntoJavaStrings) {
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
        env->DeleteLocalRef(text);
    }
}

}  // namespace
