package com.tolvane.game;

import android.content.Context;
import android.content.pm.PackageManager;
import android.content.res.AssetManager;
import android.util.Log;
import java.io.ByteArrayOutputStream;
import java.io.File;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;

/**
 * Copies the resource pack from the APK's assets (assets/res) into the app's internal storage
 * (files/res), where the game reads it, once for each install or update of the app; the game is
 * told how it went through nativeUnzipCallBack, which writes "1" or "0" to its log.
 */
final class ResourceUnpacker {
    private static final String TAG = "Quillory";
    private static final String PACK = "res";
    private static final String STAMP = ".unpacked";

    private ResourceUnpacker() {}

    static native void nativeUnzipCallBack(boolean succeeded);

    /** True when files/res holds this install's pack. */
    static boolean unpack(Context context) {
        File target = new File(context.getFilesDir(), PACK);
        File stamp = new File(target, STAMP);
        String install;
        try {
            install = String.valueOf(context.getPackageManager()
                    .getPackageInfo(context.getPackageName(), 0).lastUpdateTime);
        } catch (PackageManager.NameNotFoundException e) {
            Log.e(TAG, "resources: no package information", e);
            return false;
        }
        if (target.isDirectory() && install.equals(read(stamp))) {
            return true;
        }
        try {
            // A pack half copied by an earlier launch that was killed has no stamp: it goes too.
            deleteAll(target);
            copy(context.getAssets(), PACK, target);
            write(stamp, install);
            return true;
        } catch (IOException e) {
            Log.e(TAG, "resources: unpacking failed", e);
            return false;
        }
    }

    /** A folder of the assets (AssetManager lists a file as an empty folder). */
    private static void copy(AssetManager assets, String path, File target) throws IOException {
        String[] names = assets.list(path);
        if (names == null || names.length == 0) {
            try (InputStream in = assets.open(path); OutputStream out = new FileOutputStream(target)) {
                byte[] buffer = new byte[64 * 1024];
                for (int n; (n = in.read(buffer)) > 0;) {
                    out.write(buffer, 0, n);
                }
            }
            return;
        }
        if (!target.isDirectory() && !target.mkdirs()) {
            throw new IOException("cannot make " + target);
        }
        for (String name : names) {
            copy(assets, path + "/" + name, new File(target, name));
        }
    }

    private static void deleteAll(File file) throws IOException {
        File[] children = file.listFiles();
        if (children != null) {
            for (File child : children) {
                deleteAll(child);
            }
        }
        if (file.exists() && !file.delete()) {
            throw new IOException("cannot remove " + file);
        }
    }

    private static String read(File file) {
        try (InputStream in = new FileInputStream(file)) {
            ByteArrayOutputStream text = new ByteArrayOutputStream();
            byte[] buffer = new byte[256];
            for (int n; (n = in.read(buffer)) > 0;) {
                text.write(buffer, 0, n);
            }
            return new String(text.toByteArray(), StandardCharsets.UTF_8);
        } catch (IOException e) {
            return null;
        }
    }

    private static void write(File file, String text) throws IOException {
        try (OutputStream out = new FileOutputStream(file)) {
            out.write(text.getBytes(StandardCharsets.UTF_8));
        }
    }
}
