#include "engine/core/picture_decoding.h"

#include <SDL.h>
#include <SDL_image.h>
#ifdef __linux__
#include <sched.h>
#endif

#include <algorithm>
#include <atomic>
#include <thread>

#include "engine/core/picture_header.h"

namespace engine {

namespace {

DecodedPicture decode(const std::string& path, bool trim) {
    DecodedPicture picture;
    if (std::optional<std::string> problem = pictureHeaderProblem(path)) {
        picture.error = std::move(*problem);
        return picture;
    }
    picture.surface.reset(IMG_Load(path.c_str()));
    if (!picture.surface) {
        picture.error = IMG_GetError();
        return picture;
    }
    if (trim) picture.kept = trimmedArea(*picture.surface);
    return picture;
}

// The processors this thread may run on: fewer than the machine has when the process is bound
// to some of them (as taskset does), where more threads would only take turns.
std::size_t usableProcessors() {
#ifdef __linux__
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) return std::max(1, CPU_COUNT(&allowed));
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace

void SurfaceRelease::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

std::vector<DecodedPicture> decodePictures(const std::vector<std::string>& paths, bool trim) {
    std::vector<DecodedPicture> pictures(paths.size());
    if (paths.empty()) return pictures;
    // SDL2_image sets up its PNG reader on first use, which is not safe to race: it is set up
    // here, before any helper thread starts.
    IMG_Init(IMG_INIT_PNG);
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < paths.size(); i = next++) pictures[i] = decode(paths[i], trim);
    };
    const std::size_t threads = std::min(paths.size(), usableProcessors());
    {
        std::vector<std::jthread> helpers;
        for (std::size_t helper = 1; helper < threads; ++helper) {
            helpers.emplace_back([&work] {
                work();
                // SDL keeps a thread's own state (the message of a picture that failed to load)
                // until the thread's end, but frees it by itself only in threads it started.
                SDL_TLSCleanup();
            });
        }
        work();
    }
    return pictures;
}

}  // namespace engine
