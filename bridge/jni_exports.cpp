// The native methods that the activity calls. Their names follow the JNI naming rule for the
// classes com.tolvane.game.MainActivity and com.tolvane.game.ResourceUnpacker.

#include <jni.h>

#include <optional>
#include <string>

#include "app/splash_screen.h"
#include "bridge/obj_calls.h"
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
    const std::optional<std::u16string> units = engine::jni::readJavaString(env, name);
    if (!units) {
        engine::logText("package name: the Java characters could not be read");
        return;
    }
    game::storePackageName(game::utf8FromUtf16(*units));
}

}  // namespace

extern "C" {

// Runs on the thread that loads the library, with the class loader of the class that loads it: the
// one moment at which the app's own classes can be found from native code on every Android thread.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    engine::jni::setJavaVM(vm);
    game::ObjCalls::FindActivity(engine::jni::environment());
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL Java_com_tolvane_game_MainActivity_onCreate(JNIEnv* env, jclass, jstring packageName) {
    copyPackageName(env, packageName);
}

JNIEXPORT void JNICALL Java_com_tolvane_game_MainActivity_SetPackageName(JNIEnv* env, jclass,
                                                                         jstring packageName) {
    copyPackageName(env, packageName);
}

JNIEXPORT void JNICALL Java_com_tolvane_game_ResourceUnpacker_nativeUnzipCallBack(JNIEnv*, jclass,
                                                                                  jboolean succeeded) {
    game::nativeUnzipCallBack(succeeded != JNI_FALSE);
}

}  // extern "C"
