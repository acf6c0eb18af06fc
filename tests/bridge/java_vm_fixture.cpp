#include "tests/bridge/java_vm_fixture.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

JavaVM* JavaVmEnvironment::runningVm = nullptr;
JNIEnv* JavaVmEnvironment::mainEnv = nullptr;
std::string JavaVmEnvironment::libraryLoadOutput;

namespace {

constexpr const char* kHost = "com/tolvane/testhost/AppHost";

bool clearFailure(JNIEnv* env, const std::string& what) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionDescribe();
    env->ExceptionClear();
    ADD_FAILURE() << what;
    return true;
}

jclass hostClass() {
    JNIEnv* env = JavaVmEnvironment::env();
    jclass host = env->FindClass(kHost);
    return clearFailure(env, "no test host class") ? nullptr : host;
}

// An app class through the app's class loader; a new local reference, or null.
jclass appClass(const char* className) {
    JNIEnv* env = JavaVmEnvironment::env();
    jclass host = hostClass();
    if (!host) return nullptr;
    jmethodID find = env->GetStaticMethodID(host, "appClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    jstring name = env->NewStringUTF(className);
    auto* found = static_cast<jclass>(env->CallStaticObjectMethod(host, find, name));
    env->DeleteLocalRef(name);
    env->DeleteLocalRef(host);
    return clearFailure(env, std::string("no app class ") + className) ? nullptr : found;
}

}  // namespace

void JavaVmEnvironment::SetUp() {
    std::string classPath = std::string("-Djava.class.path=") + QUILLORY_TEST_HOST_CLASSES;
    std::vector<JavaVMOption> options = {{classPath.data(), nullptr},
                                         {const_cast<char*>("-Xcheck:jni"), nullptr}};
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(options.size());
    args.options = options.data();
    args.ignoreUnrecognized = JNI_FALSE;
    void* env = nullptr;
    ASSERT_EQ(JNI_CreateJavaVM(&runningVm, &env, &args), JNI_OK);
    mainEnv = static_cast<JNIEnv*>(env);

    jclass host = hostClass();
    ASSERT_NE(host, nullptr);
    jmethodID load = mainEnv->GetStaticMethodID(host, "load", "(Ljava/lang/String;Ljava/lang/String;)V");
    jstring classes = mainEnv->NewStringUTF(QUILLORY_TEST_APP_CLASSES);
    jstring library = mainEnv->NewStringUTF(QUILLORY_ANDROID_LIBRARY);
    CapturedOutput output;
    mainEnv->CallStaticVoidMethod(host, load, classes, library);
    libraryLoadOutput = output.text();
    ASSERT_FALSE(clearFailure(mainEnv, "the library did not load"));
    mainEnv->DeleteLocalRef(library);
    mainEnv->DeleteLocalRef(classes);
    mainEnv->DeleteLocalRef(host);
}

CapturedOutput::CapturedOutput()
    : file((std::filesystem::temp_directory_path() / ("quillory-output-" + std::to_string(getpid())))
               .string()) {
    std::fflush(stdout);
    std::fflush(stderr);
    const int capture = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (capture < 0) {
        ADD_FAILURE() << "cannot capture the output in " << file;
        return;
    }
    savedOutput = dup(STDOUT_FILENO);
    savedError = dup(STDERR_FILENO);
    dup2(capture, STDOUT_FILENO);
    dup2(capture, STDERR_FILENO);
    close(capture);
}

CapturedOutput::~CapturedOutput() {
    restore();
}

void CapturedOutput::restore() {
    if (savedOutput < 0) return;
    std::fflush(stdout);
    std::fflush(stderr);
    dup2(savedOutput, STDOUT_FILENO);
    dup2(savedError, STDERR_FILENO);
    close(savedOutput);
    close(savedError);
    savedOutput = savedError = -1;
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    captured = std::move(text).str();
    std::filesystem::remove(file);
}

const std::string& CapturedOutput::text() {
    restore();
    return captured;
}

std::vector<std::string> linesWith(std::string_view text, std::string_view fragment) {
    std::vector<std::string> found;
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        if (line.find(fragment) != std::string::npos) found.push_back(line);
    }
    return found;
}

void callStatic(const char* className, const char* method, const char* signature, jvalue argument) {
    JNIEnv* env = JavaVmEnvironment::env();
    jclass owner = appClass(className);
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
    jclass activity = appClass("com.tolvane.game.MainActivity");
    if (!activity) return {};
    jmethodID take = env->GetStaticMethodID(activity, "takeCalls", "()Ljava/lang/String;");
    auto* text = static_cast<jstring>(env->CallStaticObjectMethod(activity, take));
    if (clearFailure(env, "MainActivity.takeCalls failed") || !text) return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    std::istringstream lines{std::string(chars)};
    env->ReleaseStringUTFChars(text, chars);
    env->DeleteLocalRef(text);
    env->DeleteLocalRef(activity);
    std::vector<std::string> calls;
    for (std::string line; std::getline(lines, line);) calls.push_back(line);
    return calls;
}
