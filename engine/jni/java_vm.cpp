#include "engine/jni/java_vm.h"

#include <atomic>
#include <string>
#include <vector>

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
        if (vm_) vm_->DetachCurrentThread();
    }

    void attachedTo(JavaVM* vm) { vm_ = vm; }

  private:
    JavaVM* vm_ = nullptr;
};

thread_local ThreadAttachment threadAttachment;

bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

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

StaticMethod::StaticMethod(StaticMethod&& other) noexcept
    : env_(other.env_), owner_(other.owner_), method_(other.method_) {
    other.owner_ = nullptr;
}

StaticMethod::~StaticMethod() {
    if (owner_) env_->DeleteLocalRef(owner_);
}

void StaticMethod::clearPendingException() const {
    if (!env_->ExceptionCheck()) return;
    env_->ExceptionDescribe();
    env_->ExceptionClear();
}

std::optional<StaticMethod> findStaticMethod(std::string_view className, std::string_view name,
                                             std::string_view signature) {
    JNIEnv* env = environment();
    if (!env) return std::nullopt;
    const std::string classText(className), nameText(name), signatureText(signature);
    jclass owner = env->FindClass(classText.c_str());
    if (clearException(env) || !owner) return std::nullopt;
    const jmethodID method = env->GetStaticMethodID(owner, nameText.c_str(), signatureText.c_str());
    if (clearException(env) || !method) {
        env->DeleteLocalRef(owner);
        return std::nullopt;
    }
    return StaticMethod(env, owner, method);
}

jstring newJavaString(JNIEnv* env, const char* text) {
    if (!env) return nullptr;
    const std::u16string utf16 = utf16FromUtf8(text ? std::string_view(text) : std::string_view());
    jstring result =
        env->NewString(reinterpret_cast<const jchar*>(utf16.data()), static_cast<jsize>(utf16.size()));
    if (clearException(env)) return nullptr;
    return result;
}

}  // namespace engine::jni
