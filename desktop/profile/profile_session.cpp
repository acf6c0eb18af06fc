#include "desktop/profile/profile_session.h"

#include <cstdio>

#include "desktop/profile/process_clock.h"
#include "desktop/profile/process_memory.h"
#include "engine/core/director.h"

namespace desktop {

ProfileSession::ProfileSession(engine::Director& director)
    : director_(director),
      began_(std::chrono::steady_clock::now()),
      frames_(threadCpuSeconds, [&director] { return director.getRunningScreenName(); }),
      memory_(residentBytes),
      window_(processCpuSeconds, [&director] { return director.getRunningScreenName(); }) {
    director_.setFramePhaseListener([this](engine::FramePhase phase) { mark(phase); });
    watchWindowLoop(&window_);
}

ProfileSession::~ProfileSession() {
    watchWindowLoop(nullptr);
    director_.setFramePhaseListener(nullptr);
}

void ProfileSession::mark(engine::FramePhase phase) {
    frames_.mark(phase);
    if (phase == engine::FramePhase::Done)
        memory_.frameDone(director_.getRunningScreenName(), director_.getTextureCache());
    if (phase == engine::FramePhase::Draw) drawing_ = true;
    if (phase != engine::FramePhase::Done || !drawing_ || firstFrame_) return;
    const std::chrono::duration<double> since = std::chrono::steady_clock::now() - began_;
    firstFrame_ = FirstFrame{director_.getRunningScreenName(), since.count(), secondsSinceProcessStart()};
}

std::string ProfileSession::report() const {
    std::string text = frames_.report() + memory_.report() + window_.report();
    char line[256];
    if (!firstFrame_) return text + "start-up: no frame was drawn\n";
    std::snprintf(line, sizeof line,
                  "start-up: the first frame (%s) was drawn %.1f ms after the program began",
                  firstFrame_->screen.c_str(), firstFrame_->sinceSession * 1000.0);
    text += line;
    if (firstFrame_->sinceProcessStart) {
        std::snprintf(line, sizeof line, ", %.0f ms after the process started (to the kernel's clock tick)",
                      *firstFrame_->sinceProcessStart * 1000.0);
        text += line;
    }
    return text + "\n";
}

}  // namespace desktop
