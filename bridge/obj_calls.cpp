#include "bridge/obj_calls.h"

#include "engine/jni/java_vm.h"
#include "engine/trace/trace.h"

namespace {

// A local Java string that is deleted when it goes out of scope.
class LocalJavaString {
  public:
    LocalJavaString(JNIEnv* env, const char* text)
        : env_(env), string_(engine::jni::newJavaString(env, text)) {}
    ~LocalJavaString() {
        if (string_) env_->DeleteLocalRef(string_);
    }
    LocalJavaString(const LocalJavaString&) = delete;
    LocalJavaString& operator=(const LocalJavaString&) = delete;

    jstring get() const { return string_; }

  private:
    JNIEnv* env_;
    jstring string_;
};

}  // namespace

void ObjCalls::LogEvent(const char* eventName) {
    engine::trace("analytics", {{"name", eventName}});
    const auto method = engine::jni::findStaticMethod(kActivityClass, "onLogEvent", "(Ljava/lang/String;)V");
    if (!method) return;
    const LocalJavaString name(method->env(), eventName);
    method->callVoid(name.get());
}

void ObjCalls::Share_Post(const char* first, const char* second) {
    engine::trace("share",
                  {{"args", std::vector<std::string>{first ? first : "", second ? second : "", ""}}});
    const auto method = engine::jni::findStaticMethod(
        kActivityClass, "onSharePost", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    if (!method) return;
    const LocalJavaString firstText(method->env(), first);
    const LocalJavaString secondText(method->env(), second);
    const LocalJavaString emptyText(method->env(), "");
    method->callVoid(firstText.get(), secondText.get(), emptyText.get());
}
