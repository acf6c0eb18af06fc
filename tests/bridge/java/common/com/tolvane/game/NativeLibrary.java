package com.tolvane.game;

/** Loads the game's library through the class loader of the activity classes, as an app does. */
public class NativeLibrary {
    public static void load(String path) {
        System.load(path);
    }
}
