#include "bridge/obj_calls.h"

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "engine/jni/java_vm.h"
#include "engine/trace/log.h"
#include "engine/trace/trace.h"

namespace game {

namespace {

struct ActivityMethods {
    std::optional<engine::jni::StaticVoidMethod> logEvent;
    std::optional<engine::jni::StaticVoidMethod> sharePost;
};

// Filled once in JNI_OnLoad, before the activity starts the game's thread, and only read afterwards.
std::atomic<const ActivityMethods*> foundMethods{nullptr};

const ActivityMethods* activityMethods() {
    return foundMethods.load(std::memory_order_acquire);
}

std::optional<engine::jni::StaticVoidMethod> findMethod(JNIEnv* env, const engine::jni::JavaClass& activity,
                                                        const char* name, const char* signature,
                                                        const char* lost) {
    std::optional<engine::jni::StaticVoidMethod> method = activity.staticVoidMethod(env, name, signature);
    if (!method)
        engine::log("bridge: %s has no static %s %s: %s", activity.name().c_str(), name, signature, lost);
    return method;
}

}  // namespace

void ObjCalls::FindActivity(JNIEnv* env) {
    static ActivityMethods methods;
    if (!env || activityMethods()) return;
    if (const auto activity = engine::jni::JavaClass::find(env, kActivityClass)) {
        methods.logEvent =
            findMethod(env, *activity, "onLogEvent", "(Ljava/lang/String;)V", "analytics events go nowhere");
        methods.sharePost =
            findMethod(env, *activity, "onSharePost",
                       "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", "shares go nowhere");
    } else {
        engine::log("bridge: no class %s: analytics events and shares go nowhere", kActivityClass);
    }
    foundMethods.store(&methods, std::memory_order_release);
}

void ObjCalls::LogEvent(const char* eventName) {
    engine::trace("analytics", {{"name", eventName}});
    const ActivityMethods* methods = activityMethods();
    if (methods && methods->logEvent) methods->logEvent->call({eventName});
}

void ObjCalls::Share_Post(const char* first, const char* second) {
    engine::trace("share",
                  {{"args", std::vector<std::string>{first ? first : "", second ? second : "", ""}}});
    const ActivityMethods* methods = activityMethods();
    if (methods && methods->sharePost) methods->sharePost->call({first, second, ""});
}

}  // namespace game
