/*
 * A picture passes through three places guarded by one mutex: its job waits in queued, its name
 * stays in decoding while the worker reads the file without the lock, and its pixels end in
 * decoded. The worker makes each move inside one locked section, so a pending name can be found at
 * every moment. The condition wake tells the worker that there may be work; finished tells waiting
 * callers that a decode ended or the hold changed.
 */
#include "engine/core/picture_loader.h"

#include <SDL.h>

#include <algorithm>

#include "engine/tasks/thread_priority.h"

namespace engine {

PictureLoader::~PictureLoader() {
    if (!worker.joinable()) return;
    {
        const std::lock_guard lock(mutex);
        // Unless held, the worker's wait still reports true after a stop request while jobs
        // remain, so a full queue would be decoded to its end before the join.
        queued.clear();
    }
    worker.request_stop();
    worker.join();
}

void PictureLoader::queue(const std::string& name, const std::string& path, bool trim) {
    {
        const std::lock_guard lock(mutex);
        if (pendingLocked(name)) return;
        queued.push_back({name, path, trim});
    }
    // The mutex does not cover worker itself, so queue must be called from one thread.
    if (!worker.joinable()) worker = std::jthread([this](const std::stop_token& stop) { work(stop); });
    wake.notify_one();
}

bool PictureLoader::isPending(const std::string& name) const {
    const std::lock_guard lock(mutex);
    return pendingLocked(name);
}

bool PictureLoader::pendingLocked(const std::string& name) const {
    if (decoding == name) return true;
    const auto named = [&name](const auto& item) { return item.name == name; };
    return std::any_of(queued.begin(), queued.end(), named) ||
           std::any_of(decoded.begin(), decoded.end(), named);
}

std::vector<PictureLoader::Loaded> PictureLoader::takeDecoded(std::size_t bytes) {
    const std::lock_guard lock(mutex);
    std::vector<Loaded> taken;
    std::size_t size = 0;
    std::size_t count = 0;
    // The first picture is taken whatever its size. With a limit of 5 and sizes 3, 2 and 4, two
    // are taken: 3 + 2 just fits, 9 does not.
    while (count < decoded.size() && (count == 0 || size + decoded[count].picture.storedBytes() <= bytes)) {
        size += decoded[count].picture.storedBytes();
        ++count;
    }
    std::move(decoded.begin(), decoded.begin() + static_cast<std::ptrdiff_t>(count),
              std::back_inserter(taken));
    decoded.erase(decoded.begin(), decoded.begin() + static_cast<std::ptrdiff_t>(count));
    return taken;
}

std::vector<PictureLoader::Loaded> PictureLoader::claim(const std::vector<std::string>& names) {
    const auto wanted = [&names](const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    std::unique_lock lock(mutex);
    std::erase_if(queued, [&wanted](const Job& job) { return wanted(job.name); });
    // The wait releases the mutex, so the worker can store its picture; the loop below then finds
    // it in decoded.
    finished.wait(lock, [&] { return !decoding || !wanted(*decoding); });
    std::vector<Loaded> claimed;
    for (auto item = decoded.begin(); item != decoded.end();) {
        if (!wanted(item->name)) {
            ++item;
            continue;
        }
        claimed.push_back(std::move(*item));
        item = decoded.erase(item);
    }
    return claimed;
}

void PictureLoader::waitUntilIdle() {
    std::unique_lock lock(mutex);
    finished.wait(lock, [&] { return held || (queued.empty() && !decoding); });
}

void PictureLoader::clear() {
    std::unique_lock lock(mutex);
    queued.clear();
    // This wait comes before decoded is emptied, because the worker adds its last picture there in
    // the same locked section that resets decoding.
    finished.wait(lock, [&] { return !decoding; });
    decoded.clear();
}

void PictureLoader::hold(bool holding) {
    {
        const std::lock_guard lock(mutex);
        held = holding;
    }
    wake.notify_one();
    finished.notify_all();
}

void PictureLoader::work(const std::stop_token& stop) {
    if (givesWay) yieldToTheMainThread();
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex);
            if (!wake.wait(lock, stop, [&] { return !held && !queued.empty(); })) break;
            job = std::move(queued.front());
            queued.pop_front();
            decoding = job.name;
        }
        std::vector<DecodedPicture> pictures = decodePictures({job.path}, job.trim);
        {
            const std::lock_guard lock(mutex);
            decoded.push_back({job.name, std::move(pictures.front())});
            decoding.reset();
        }
        finished.notify_all();
    }
    // SDL keeps a thread's own state (the message of a picture that failed to load) until the
    // thread's end, but frees it by itself only in threads it started.
    SDL_TLSCleanup();
}

}  // namespace engine
