#include "tests/bridge/java_vm_fixture.h"

#include <sstream>

JavaVM* JavaVmEnvironment::vm_ = nullptr;
JNIEnv* JavaVmEnvironment::env_ = nullptr;

namespace {

jclass findClass(const char* name) {
    JNIEnv* env = JavaVmEnvironment::env();
    jclass found = env->FindClass(name);
    if (!found) {
        env->ExceptionDescribe();
        env->ExceptionClear();
        ADD_FAILURE() << "no class " << name;
    }
    return found;
}

}  // namespace

void JavaVmEnvironment::SetUp() {
    std::string classPath = std::string("-Djava.class.path=") + QUILLORY_TEST_CLASS_PATH;
    std::vector<JavaVMOption> options = {{classPath.data(), nullptr},
                                         {const_cast<char*>("-Xcheck:jni"), nullptr}};
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(options.size());
    args.options = options.data();
    args.ignoreUnrecognized = JNI_FALSE;
    void* env = nullptr;
    ASSERT_EQ(JNI_CreateJavaVM(&vm_, &env, &args), JNI_OK);
    env_ = static_cast<JNIEnv*>(env);

    jclass loader = findClass("com/tolvane/game/NativeLibrary");
    ASSERT_NE(loader, nullptr);
    jmethodID load = env_->GetStaticMethodID(loader, "load", "(Ljava/lang/String;)V");
    jstring path = env_->NewStringUTF(QUILLORY_ANDROID_LIBRARY);
    env_->CallStaticVoidMethod(loader, load, path);
    if (env_->ExceptionCheck()) {
        env_->ExceptionDescribe();
        env_->ExceptionClear();
        FAIL() << "the library did not load";
    }
    env_->DeleteLocalRef(path);
    env_->DeleteLocalRef(loader);
}

void callStatic(const char* className, const char* method, const char* signature, jvalue argument) {
    JNIEnv* env = JavaVmEnvironment::env();
    jclass owner = findClass(className);
    ASSERT_NE(owner, nullptr);
    jmethodID id = env->GetStaticMethodID(owner, method, signature);
    ASSERT_NE(id, nullptr) << className << "." << method;
    env->CallStaticVoidMethodA(owner, id, &argument);
    ASSERT_FALSE(env->ExceptionCheck()) << className << "." << method << " threw";
    env->DeleteLocalRef(owner);
}

void callWithString(const char* className, const char* method, std::string_view utf8) {
    JNIEnv* env = JavaVmEnvironment::env();
    // Java strings are made from UTF-16 so that characters outside the BMP arrive as Java has them.
    std::u16string units;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t cp = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (int k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        if (cp >= 0x10000) {
            units += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            units += static_cast<char16_t>(cp);
        }
        i += static_cast<std::size_t>(length);
    }
    std::vector<jchar> chars(units.begin(), units.end());
    jvalue argument{};
    argument.l = env->NewString(chars.data(), static_cast<jsize>(chars.size()));
    callStatic(className, method, "(Ljava/lang/String;)V", argument);
    env->DeleteLocalRef(argument.l);
}

std::vector<std::string> takeActivityCalls() {
    JNIEnv* env = JavaVmEnvironment::env();
    jclass activity = findClass("com/tolvane/game/MainActivity");
    if (!activity) return {};
    jmethodID take = env->GetStaticMethodID(activity, "takeCalls", "()Ljava/lang/String;");
    auto text = static_cast<jstring>(env->CallStaticObjectMethod(activity, take));
    if (env->ExceptionCheck() || !text) {
        env->ExceptionDescribe();
        env->ExceptionClear();
        ADD_FAILURE() << "MainActivity.takeCalls failed";
        return {};
    }
    const char* chars = env->GetStringUTFChars(text, nullptr);
    std::istringstream lines{std::string(chars)};
    env->ReleaseStringUTFChars(text, chars);
    env->DeleteLocalRef(text);
    env->DeleteLocalRef(activity);
    std::vector<std::string> calls;
    for (std::string line; std::getline(lines, line);) calls.push_back(line);
    return calls;
}
