#include "desktop/profile/profile_session.h"

#include <cstdio>

#include "desktop/profile/process_clock.h"
#include "desktop/profile/process_memory.h"
#include "engine/core/director.h"

namespace desktop {

ProfileSession::ProfileSession(engine::Director& engineDirector)
    : director(engineDirector),
      began(std::chrono::steady_clock::now()),
      frames(threadCpuSeconds, [this] { return director.getRunningScreenName(); }),
      memory(residentBytes),
      window(processCpuSeconds, threadCpuSeconds, [this] { return director.getRunningScreenName(); }) {
    director.setFramePhaseListener([this](engine::FramePhase phase) { mark(phase); });
    watchWindowLoop(&window);
}

ProfileSession::~ProfileSession() {
    watchWindowLoop(nullptr);
    director.setFramePhaseListener(nullptr);
}

void ProfileSession::mark(engine::FramePhase phase) {
    frames.mark(phase);
    window.phaseBegan(phase, windowLoopSeconds());
    if (phase == engine::FramePhase::Done)
        memory.frameDone(director.getRunningScreenName(), director.getTextureCache());
    if (phase == engine::FramePhase::Draw) drawing = true;
    if (phase != engine::FramePhase::Done || !drawing || firstFrame) return;
    const std::chrono::duration<double> since = std::chrono::steady_clock::now() - began;
    firstFrame = FirstFrame{director.getRunningScreenName(), since.count(), secondsSinceProcessStart()};
}

std::string ProfileSession::report() const {
    std::string text = frames.report() + memory.report() + window.report();
    char line[256];
    if (!firstFrame) return text + "start-up: no frame was drawn\n";
    std::snprintf(line, sizeof line,
                  "start-up: the first frame (%s) was drawn %.1f ms after the program began",
                  firstFrame->screen.c_str(), firstFrame->sinceSession * 1000.0);
    text += line;
    if (firstFrame->sinceProcessStart) {
        std::snprintf(line, sizeof line, ", %.0f ms after the process started (to the kernel's clock tick)",
                      *firstFrame->sinceProcessStart * 1000.0);
        text += line;
    }
    return text + "\n";
}

}  // namespace desktop
