// The native methods that the activity calls. Their names follow the JNI naming rule for the
// classes com.tolvane.game.MainActivity and com.tolvane.game.ResourceUnpacker.

#include <jni.h>

#include <string>

#include "app/splash_screen.h"
#include "bridge/package_name.h"
#include "bridge/utf8.h"
#include "engine/jni/java_vm.h"
#include "engine/trace/log.h"

namespace {

void copyPackageName(JNIEnv* env, jstring name) {
    if (!env || !name) {
        engine::logText("package name: the activity passed no string");
        return;
    }
    const jsize length = env->GetStringLength(name);
    const jchar* chars = env->GetStringChars(name, nullptr);
    if (!chars) {
        engine::logText("package name: the Java characters could not be read");
        return;
    }
    std::u16string units(static_cast<std::size_t>(length), u'\0');
    for (jsize i = 0; i < length; ++i) units[static_cast<std::size_t>(i)] = static_cast<char16_t>(chars[i]);
    env->ReleaseStringChars(name, chars);
    storePackageName(utf8FromUtf16(units));
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    engine::jni::setJavaVM(vm);
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL Java_com_tolvane_game_MainActivity_onCreate(JNIEnv* env, jobject,
                                                                   jstring packageName) {
    copyPackageName(env, packageName);
}

JNIEXPORT void JNICALL Java_com_tolvane_game_MainActivity_SetPackageName(JNIEnv* env, jobject,
                                                                         jstring packageName) {
    copyPackageName(env, packageName);
}

JNIEXPORT void JNICALL Java_com_tolvane_game_ResourceUnpacker_nativeUnzipCallBack(JNIEnv*, jobject,
                                                                                  jboolean succeeded) {
    nativeUnzipCallBack(succeeded != JNI_FALSE);
}

}  // extern "C"
