#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/picture_decoding.h"

namespace engine {

// Decodes picture files on a worker thread of its own while the game goes on: the texture cache
// queues the pictures of the screens the running one may open, takes what is decoded at its
// frames (textures are made on the main thread), and takes over the files a screen needs before
// the worker got to them. The worker starts with the first file queued.
class PictureLoader {
  public:
    struct Loaded {
        std::string name;
        DecodedPicture picture;
    };

    // `behindMainThread`: the worker runs behind the main thread, so that a decode for a later screen does
    // not hold up a frame. Not where the main thread waits for the worker at every step: there it
    // would wait behind whatever else the machine runs.
    explicit PictureLoader(bool behindMainThread) : givesWay(behindMainThread) {}
    // The worker ends after the picture it is decoding; the rest is dropped.
    ~PictureLoader();
    PictureLoader(const PictureLoader&) = delete;
    PictureLoader& operator=(const PictureLoader&) = delete;

    // Queues the file unless it is queued, being decoded or decoded and not yet taken.
    void queue(const std::string& name, const std::string& path, bool trim);
    // Queued, being decoded, or decoded and not yet taken.
    bool isPending(const std::string& name) const;
    // Decoded pictures, in the order they were finished, up to about `bytes` of stored pixels (at
    // least one when any is ready).
    std::vector<Loaded> takeDecoded(std::size_t bytes);
    // Takes the named files out of the loader: those not started leave the queue (the caller
    // decodes them itself), the one being decoded is waited for, and the decoded ones come back.
    std::vector<Loaded> claim(const std::vector<std::string>& names);
    // Waits until nothing is queued or being decoded (at once while held).
    void waitUntilIdle();
    // Drops everything queued or decoded; waits for the picture being decoded.
    void clear();
    // While held, the worker starts no picture (tests hold it back to see a screen open first).
    void hold(bool holding);

  private:
    struct Job {
        std::string name;
        std::string path;
        bool trim;
    };

    bool pendingLocked(const std::string& name) const;
    void work(const std::stop_token& stop);

    mutable std::mutex mutex;
    std::condition_variable_any wake;
    std::condition_variable finished;
    std::deque<Job> queued;
    std::optional<std::string> decoding;
    std::vector<Loaded> decoded;
    bool held = false;
    const bool givesWay;
    std::jthread worker;  // last: it is stopped and joined first
};

}  // namespace engine
