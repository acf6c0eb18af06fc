package com.tolvane.game;

import android.content.Intent;
import android.os.Bundle;
import android.util.Log;
import org.libsdl.app.SDLActivity;

/**
 * The game's activity: SDL's, which loads the libraries named below and runs the game's SDL_main
 * on a thread of its own, plus the calls the game makes into Java and the natives it offers.
 */
public class MainActivity extends SDLActivity {
    private static final String TAG = "Quillory";

    /** The activity on screen, for the calls that arrive on the game's thread. */
    private static volatile MainActivity current;

    /** SDL loads these in order; the last holds SDL_main. */
    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "SDL2_image", "SDL2_mixer", "SDL2_ttf", "quillory_android"};
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        // The pictures and sounds must be in place before the game's thread starts, which SDL does
        // once the surface exists, after this method. The system's launch screen shows meanwhile.
        boolean unpacked = ResourceUnpacker.unpack(this);
        // Loads the libraries; the game's JNI_OnLoad finds this class and its two methods below.
        super.onCreate(savedInstanceState);
        if (mBrokenLibraries) {
            return; // SDL has told the user already
        }
        current = this;
        onCreate(getPackageName());
        ResourceUnpacker.nativeUnzipCallBack(unpacked);
    }

    @Override
    protected void onResume() {
        super.onResume();
        if (!mBrokenLibraries) {
            SetPackageName(getPackageName());
        }
    }

    @Override
    protected void onDestroy() {
        if (current == this) {
            current = null;
        }
        super.onDestroy();
    }

    public static native void onCreate(String packageName);

    public static native void SetPackageName(String packageName);

    /**
     * An analytics event from the game (a screen's name, or "newuser"). Called on the game's
     * thread; returns at once. This build sends nothing anywhere: the event goes to the log.
     */
    public static void onLogEvent(String name) {
        Log.i(TAG, "event " + name);
    }

    /**
     * The game's share button: the system's share sheet with the game's store link. Called on the
     * game's thread with three strings (empty from the share button); the sheet opens on the UI
     * thread.
     */
    public static void onSharePost(String subject, String text, String extra) {
        final MainActivity activity = current;
        if (activity == null) {
            return;
        }
        activity.runOnUiThread(new Runnable() {
            @Override
            public void run() {
                activity.share(subject, text);
            }
        });
    }

    private void share(String subject, String text) {
        String link = "https://play.google.com/store/apps/details?id=" + getPackageName();
        Intent send = new Intent(Intent.ACTION_SEND);
        send.setType("text/plain");
        send.putExtra(Intent.EXTRA_SUBJECT, subject.isEmpty() ? "Quillory" : subject);
        send.putExtra(Intent.EXTRA_TEXT, (text.isEmpty() ? "Tracing letters and numbers with Quillory:" : text)
                + " " + link);
        startActivity(Intent.createChooser(send, null));
    }
}
