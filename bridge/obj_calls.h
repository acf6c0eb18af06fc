#pragma once

#include <jni.h>

namespace game {

// Calls from the game into the static Java methods of the game's activity, from any thread. The
// class and its methods are found once, when the library loads; a missing class or method is one
// log line then, and afterwards its calls do nothing and report nothing (as on the desktop, where
// there is no Java VM). Every call is also written to the trace.
class ObjCalls {
  public:
    // The activity class, as JNI names it.
    static constexpr const char* kActivityClass = "com/tolvane/game/MainActivity";

    // Finds the activity's methods through `env`, with the class loader of the code that loads the
    // library (JNI_OnLoad): later calls come from threads that cannot see the app's classes. Only the
    // first call looks.
    static void FindActivity(JNIEnv* env);

    // onLogEvent(name): the activity records the analytics event.
    static void LogEvent(const char* eventName);
    // onSharePost(first, second, ""): the activity starts the system share flow.
    static void Share_Post(const char* first, const char* second);
};

}  // namespace game
