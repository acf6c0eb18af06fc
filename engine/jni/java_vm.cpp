#include "engine/jni/java_vm.h"

#include <atomic>
#include <string>
#include <vector>

#include "engine/trace/log.h"

namespace engine::jni {

namespace {

std::atomic<JavaVM*> sharedVM{nullptr};

// Detaches a thread that environment() attached when the thread ends; threads the VM itself made
// (or that attached on their own) are left alone.
class ThreadAttachment {
  public:
    ThreadAttachment() = default;
    ThreadAttachment(const ThreadAttachment&) = delete;
    ThreadAttachment& operator=(const ThreadAttachment&) = delete;
    ~ThreadAttachment() {
        if (vm) vm->DetachCurrentThread();
    }

    void attachedTo(JavaVM* javaVm) { vm = javaVm; }

  private:
    JavaVM* vm = nullptr;
};

thread_local ThreadAttachment threadAttachment;

// True (and the exception cleared) when the engine's own last JNI call raised one.
bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

// An exception pending on the thread when the engine calls into Java is the caller's: JNI allows
// next to nothing while one is pending, so it is taken aside for the engine's calls and thrown again
// when they are done, unchanged, for the caller to see.
class CallersException {
  public:
    explicit CallersException(JNIEnv* callerEnv) : env(callerEnv), exception(callerEnv->ExceptionOccurred()) {
        if (exception) env->ExceptionClear();
    }
    ~CallersException() {
        if (!exception) return;
        env->Throw(exception);
        env->DeleteLocalRef(exception);
    }
    CallersException(const CallersException&) = delete;
    CallersException& operator=(const CallersException&) = delete;

  private:
    JNIEnv* env;
    jthrowable exception;
};

// The local references made for one call go when it is done, whichever thread it is on: a native
// thread that never returns to Java would otherwise keep every one of them.
class LocalFrame {
  public:
    LocalFrame(JNIEnv* callerEnv, jint capacity)
        : env(callerEnv), framePushed(callerEnv->PushLocalFrame(capacity) == 0) {}
    ~LocalFrame() {
        if (framePushed) env->PopLocalFrame(nullptr);
    }
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;

    bool pushed() const { return framePushed; }

  private:
    JNIEnv* env;
    bool framePushed;
};

// Standard UTF-8 to UTF-16. Java's own "modified UTF-8" differs for NUL and for characters beyond
// the BMP, so the text is converted here rather than by NewStringUTF.
std::u16string utf16FromUtf8(std::string_view text) {
    constexpr char16_t kReplacement = 0xFFFD;
    std::u16string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        int length = 0;
        char32_t code = 0;
        char32_t minimum = 0;
        if (lead < 0x80) {
            length = 1, code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2, code = lead & 0x1F, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, code = lead & 0x0F, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, code = lead & 0x07, minimum = 0x10000;
        } else {
            out += kReplacement;
            ++at;
            continue;
        }
        int taken = 1;
        while (taken < length && at + taken < text.size() &&
               (static_cast<unsigned char>(text[at + taken]) & 0xC0) == 0x80) {
            code = (code << 6) | (static_cast<unsigned char>(text[at + taken]) & 0x3F);
            ++taken;
        }
        at += taken;
        if (taken < length || code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            out += kReplacement;
        } else if (code >= 0x10000) {
            code -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (code >> 10));
            out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        } else {
            out += static_cast<char16_t>(code);
        }
    }
    return out;
}

// The JDK declares the attach call's out-parameter as void**, the Android NDK as JNIEnv**; Env is
// deduced from the header in use.
template <class Env>
jint attachCurrentThread(JavaVM* vm, JNIEnv** env, jint (JavaVM::*)(Env**, void*)) {
    return vm->AttachCurrentThread(reinterpret_cast<Env**>(env), nullptr);
}

}  // namespace

void setJavaVM(JavaVM* vm) {
    sharedVM.store(vm);
}

JavaVM* javaVM() {
    return sharedVM.load();
}

JNIEnv* environment() {
    JavaVM* vm = javaVM();
    if (!vm) return nullptr;
    void* env = nullptr;
    const jint status = vm->GetEnv(&env, JNI_VERSION_1_6);
    if (status == JNI_OK) return static_cast<JNIEnv*>(env);
    if (status != JNI_EDETACHED) return nullptr;
    JNIEnv* attached = nullptr;
    if (attachCurrentThread(vm, &attached, &JavaVM::AttachCurrentThread) != JNI_OK) return nullptr;
    threadAttachment.attachedTo(vm);
    return attached;
}

std::optional<JavaClass> JavaClass::find(JNIEnv* env, std::string_view name) {
    if (!env) return std::nullopt;
    const CallersException callers(env);
    const std::string nameText(name);
    jclass local = env->FindClass(nameText.c_str());
    if (clearException(env) || !local) return std::nullopt;
    auto* global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    if (clearException(env) || !global) return std::nullopt;
    return JavaClass(global, nameText);
}

std::optional<StaticVoidMethod> JavaClass::staticVoidMethod(JNIEnv* env, std::string_view name,
                                                            std::string_view signature) const {
    if (!env) return std::nullopt;
    const CallersException callers(env);
    const std::string nameText(name), signatureText(signature);
    const jmethodID method = env->GetStaticMethodID(globalClass, nameText.c_str(), signatureText.c_str());
    if (clearException(env) || !method) return std::nullopt;
    return StaticVoidMethod(globalClass, method, className + "." + nameText);
}

bool StaticVoidMethod::call(std::initializer_list<const char*> texts) const {
    JNIEnv* env = environment();
    if (!env) return false;
    const CallersException callers(env);
    const LocalFrame frame(env, static_cast<jint>(texts.size()));
    if (!frame.pushed()) {
        clearException(env);
        log("java: %s not called: no room for its arguments", methodName.c_str());
        return false;
    }
    std::vector<jvalue> arguments;
    arguments.reserve(texts.size());
    for (const char* text : texts) {
        jvalue argument{};
        argument.l = newJavaString(env, text);
        if (!argument.l) {
            log("java: %s not called: an argument could not be made", methodName.c_str());
            return false;
        }
        arguments.push_back(argument);
    }
    env->CallStaticVoidMethodA(owner, method, arguments.data());
    if (!env->ExceptionCheck()) return true;
    env->ExceptionDescribe();
    env->ExceptionClear();
    log("java: %s threw; its exception was cleared", methodName.c_str());
    return false;
}

jstring newJavaString(JNIEnv* env, const char* text) {
    if (!env) return nullptr;
    const std::u16string utf16 = utf16FromUtf8(text ? std::string_view(text) : std::string_view());
    jstring result =
        env->NewString(reinterpret_cast<const jchar*>(utf16.data()), static_cast<jsize>(utf16.size()));
    if (clearException(env)) return nullptr;
    return result;
}

std::optional<std::u16string> readJavaString(JNIEnv* env, jstring text) {
    if (!env || !text) return std::nullopt;
    const jsize length = env->GetStringLength(text);
    const jchar* chars = env->GetStringChars(text, nullptr);
    if (clearException(env) || !chars) return std::nullopt;
    std::u16string units(chars, chars + length);
    env->ReleaseStringChars(text, chars);
    return units;
}

}  // namespace engine::jni
