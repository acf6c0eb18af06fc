package com.tolvane.game;

/** The activity part that unpacks the game's resources and reports when it is done. */
public class ResourceUnpacker {
    public static native void nativeUnzipCallBack(boolean succeeded);
}
