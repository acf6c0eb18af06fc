package com.tolvane.game;

import java.util.ArrayList;
import java.util.List;

/** An activity without onLogEvent: analytics calls must find nothing to call and go on. */
public class MainActivity {
    private static final List<String> calls = new ArrayList<>();

    public static native void onCreate(String packageName);

    public static native void SetPackageName(String packageName);

    public static synchronized void onSharePost(String first, String second, String third) {
        calls.add("onSharePost[" + first + "][" + second + "][" + third + "]");
    }

    /** The calls recorded so far, one a line, and forgets them. */
    public static synchronized String takeCalls() {
        String all = String.join("\n", calls);
        calls.clear();
        return all;
    }
}
