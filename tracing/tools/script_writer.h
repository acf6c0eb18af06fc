#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tracing/data/design_scaling.h"

namespace tracing {

// What a script for the desktop program (`quillory --script`) should play: a child going through
// the menus from launch and tracing glyphs with a finger that follows their dots. The finger's
// path comes from the glyph data (the same dots the screens hit-test), never from typed
// coordinates.
//
// The words, run in order:
//   route capital|small|number     from launch to that tracing screen, accepting the first-run
//                                  notice on the way
//   trace capital|small|number G [K]   trace glyph G through dot K (all its dots without K)
//   next | retry | settings        tap the level complete screen's next or retry button, or the
//                                  tracing screen's settings button
//   open capital|small|number      after back from a tracing screen, from its activity menu to
//                                  that tracing screen (through the category menu when it is on
//                                  the other one); it opens at the glyph the last one was on
//   wait S | screenshot FILE | dump FILE | back | quit   as in the script language
struct ScriptRequest {
    WindowSize window{1024.0f, 768.0f};
    // The built resource folder: the size of the boards places their buttons.
    std::filesystem::path res;
    // The finger's speed along a stroke, in design units a second; it moves once a frame.
    float speed = 300.0f;
    std::vector<std::string> words;
};

struct WrittenScript {
    std::string text;
    std::string error;  // empty when the script was written
};

WrittenScript writeTraceScript(const ScriptRequest& request);

}  // namespace tracing
