#pragma once

// Calls from the game into the static Java methods of the game's activity. When the activity
// class or the method cannot be found (no Java VM on the desktop, or an activity without the
// method), nothing is called and nothing is reported; the caller goes on either way. Every call
// is also written to the trace.
class ObjCalls {
  public:
    // The activity class, as JNI names it.
    static constexpr const char* kActivityClass = "com/tolvane/game/MainActivity";

    // onLogEvent(name): the activity records the analytics event.
    static void LogEvent(const char* eventName);
    // onSharePost(first, second, ""): the activity starts the system share flow.
    static void Share_Post(const char* first, const char* second);
};
