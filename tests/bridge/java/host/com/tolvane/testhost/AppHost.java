package com.tolvane.testhost;

import java.io.File;
import java.net.URL;
import java.net.URLClassLoader;

/**
 * Loads the app's classes with a class loader of their own, as Android does, and the game's
 * library through them. The system class loader, the only one a thread attached from native code
 * sees, cannot find the app's classes.
 */
public final class AppHost {
    private static URLClassLoader appLoader;

    public static void load(String appClasses, String library) throws Exception {
        appLoader = new URLClassLoader(new URL[] {new File(appClasses).toURI().toURL()});
        Class<?> nativeLibrary = appClass("com.tolvane.game.NativeLibrary");
        nativeLibrary.getMethod("load", String.class).invoke(null, library);
    }

    public static Class<?> appClass(String name) throws ClassNotFoundException {
        return Class.forName(name, true, appLoader);
    }
}
