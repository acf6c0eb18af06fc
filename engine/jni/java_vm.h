#pragma once

#include <jni.h>

#include <optional>
#include <string_view>

namespace engine::jni {

// The process's Java VM. The library's JNI_OnLoad (or a test that starts a VM) hands it over;
// until then there is none and every look-up below fails.
void setJavaVM(JavaVM* vm);
JavaVM* javaVM();

// The JNI environment of the calling thread, attaching the thread to the VM when it is not yet
// attached (it is detached again when the thread ends). Null when there is no VM or attaching fails.
JNIEnv* environment();

// A static Java method found by class, name and signature, with the local class reference that
// keeps it valid. Move-only; the reference is released when this goes.
class StaticMethod {
  public:
    StaticMethod(JNIEnv* env, jclass owner, jmethodID method) : env_(env), owner_(owner), method_(method) {}
    StaticMethod(StaticMethod&& other) noexcept;
    StaticMethod& operator=(StaticMethod&&) = delete;
    StaticMethod(const StaticMethod&) = delete;
    StaticMethod& operator=(const StaticMethod&) = delete;
    ~StaticMethod();

    JNIEnv* env() const { return env_; }
    jclass owner() const { return owner_; }
    jmethodID method() const { return method_; }

    // Calls a method returning void; a Java exception it throws is described to the log and cleared.
    template <class... Arguments>
    void callVoid(Arguments... arguments) const {
        env_->CallStaticVoidMethod(owner_, method_, arguments...);
        clearPendingException();
    }

    void clearPendingException() const;

  private:
    JNIEnv* env_;
    jclass owner_;
    jmethodID method_;
};

// The static method `name` with JNI `signature` of the class `className` ("com/example/Main"), or
// nothing when there is no VM, no such class or no such method. The Java exception raised by a
// failed look-up is cleared.
std::optional<StaticMethod> findStaticMethod(std::string_view className, std::string_view name,
                                             std::string_view signature);

// A new local Java string holding the UTF-8 text (ill-formed bytes become U+FFFD); null when
// `env` is null or Java is out of memory. Null `text` gives the empty string.
jstring newJavaString(JNIEnv* env, const char* text);

}  // namespace engine::jni
