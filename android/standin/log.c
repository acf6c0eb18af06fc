/* The android-check build's stand-in for the NDK's log library: the line goes to standard error. */
#include <android/log.h>
#include <stdio.h>

int __android_log_write(int prio, const char* tag, const char* text) {
    (void)prio;
    return fprintf(stderr, "%s: %s\n", tag ? tag : "", text ? text : "");
}
