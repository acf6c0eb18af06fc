#pragma once

#include <jni.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace engine::jni {

// The process's Java VM. The library's JNI_OnLoad (or a test that starts a VM) hands it over;
// until then there is none and every call below does nothing.
void setJavaVM(JavaVM* vm);
JavaVM* javaVM();

// The JNI environment of the calling thread, attaching the thread to the VM when it is not yet
// attached (it is detached again when the thread ends). Null when there is no VM or attaching fails.
JNIEnv* environment();

class StaticVoidMethod;

// A Java class held through a global reference, so that it can be used on every thread. A thread
// attached from native code finds classes only through the system class loader, which cannot see
// an app's own classes: they are looked up where the app's loader is in force (in JNI_OnLoad, the
// loader of the class that loads the library) and kept. The reference is never released: it lasts
// as long as the library, which is never unloaded. Copies share the one reference.
class JavaClass {
  public:
    // The class `name` ("com/example/Main") as the code running on `env` sees it; nothing when there
    // is no such class. The look-up's own exception is cleared; one pending before is left pending.
    static std::optional<JavaClass> find(JNIEnv* env, std::string_view name);

    // Its static method `name` with the JNI `signature` (returning void); nothing when there is none.
    std::optional<StaticVoidMethod> staticVoidMethod(JNIEnv* env, std::string_view name,
                                                     std::string_view signature) const;

    jclass get() const { return globalClass; }
    const std::string& name() const { return className; }

  private:
    JavaClass(jclass global, std::string name) : globalClass(global), className(std::move(name)) {}

    jclass globalClass;
    std::string className;
};

// A static Java method returning void, found once, that any thread can call.
class StaticVoidMethod {
  public:
    // Calls the method on the calling thread (attached to the VM when it is not yet) with one new
    // Java string per text; null is the empty string. An exception that was pending on the thread
    // belongs to the caller: it is set aside for the call and is pending again afterwards, the same
    // object. An exception of the call's own is described, cleared and logged. False when there is
    // no VM, an argument could not be made or the method threw.
    bool call(std::initializer_list<const char*> texts) const;

    // "com/example/Main.name", for log lines.
    const std::string& name() const { return methodName; }

  private:
    friend class JavaClass;
    StaticVoidMethod(jclass ownerClass, jmethodID methodId, std::string name)
        : owner(ownerClass), method(methodId), methodName(std::move(name)) {}

    jclass owner;  // the class's global reference
    jmethodID method;
    std::string methodName;
};

// A new local Java string holding the UTF-8 text (ill-formed bytes become U+FFFD); null when
// `env` is null or Java is out of memory. Null `text` gives the empty string.
jstring newJavaString(JNIEnv* env, const char* text);

// The UTF-16 code units of a Java string; nothing for a null string or when Java cannot hand out
// its characters.
std::optional<std::u16string> readJavaString(JNIEnv* env, jstring text);

}  // namespace engine::jni
