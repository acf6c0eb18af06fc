#include "engine/core/picture_loader.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

PictureLoader::~PictureLoader() {
    if (!worker_.joinable()) return;
    {
        const std::lock_guard lock(mutex_);
        queued_.clear();
    }
    worker_.request_stop();
    worker_.join();
}

void PictureLoader::queue(const std::string& name, const std::string& path, bool trim) {
    {
        const std::lock_guard lock(mutex_);
        if (pendingLocked(name)) return;
        queued_.push_back({name, path, trim});
    }
    if (!worker_.joinable()) worker_ = std::jthread([this](const std::stop_token& stop) { work(stop); });
    wake_.notify_one();
}

bool PictureLoader::isPending(const std::string& name) const {
    const std::lock_guard lock(mutex_);
    return pendingLocked(name);
}

bool PictureLoader::pendingLocked(const std::string& name) const {
    if (decoding_ == name) return true;
    const auto named = [&name](const auto& item) { return item.name == name; };
    return std::any_of(queued_.begin(), queued_.end(), named) ||
           std::any_of(decoded_.begin(), decoded_.end(), named);
}

std::vector<PictureLoader::Loaded> PictureLoader::takeDecoded(std::size_t bytes) {
    const std::lock_guard lock(mutex_);
    std::vector<Loaded> taken;
    std::size_t size = 0;
    std::size_t count = 0;
    while (count < decoded_.size() && (count == 0 || size + decoded_[count].picture.storedBytes() <= bytes)) {
        size += decoded_[count].picture.storedBytes();
        ++count;
    }
    std::move(decoded_.begin(), decoded_.begin() + static_cast<std::ptrdiff_t>(count),
              std::back_inserter(taken));
    decoded_.erase(decoded_.begin(), decoded_.begin() + static_cast<std::ptrdiff_t>(count));
    return taken;
}

std::vector<PictureLoader::Loaded> PictureLoader::claim(const std::vector<std::string>& names) {
    const auto wanted = [&names](const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    std::unique_lock lock(mutex_);
    std::erase_if(queued_, [&wanted](const Job& job) { return wanted(job.name); });
    finished_.wait(lock, [&] { return !decoding_ || !wanted(*decoding_); });
    std::vector<Loaded> claimed;
    for (auto item = decoded_.begin(); item != decoded_.end();) {
        if (!wanted(item->name)) {
            ++item;
            continue;
        }
        claimed.push_back(std::move(*item));
        item = decoded_.erase(item);
    }
    return claimed;
}

void PictureLoader::waitUntilIdle() {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [&] { return held_ || (queued_.empty() && !decoding_); });
}

void PictureLoader::clear() {
    std::unique_lock lock(mutex_);
    queued_.clear();
    finished_.wait(lock, [&] { return !decoding_; });
    decoded_.clear();
}

void PictureLoader::hold(bool held) {
    {
        const std::lock_guard lock(mutex_);
        held_ = held;
    }
    wake_.notify_one();
    finished_.notify_all();
}

void PictureLoader::work(const std::stop_token& stop) {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            if (!wake_.wait(lock, stop, [&] { return !held_ && !queued_.empty(); })) break;
            job = std::move(queued_.front());
            queued_.pop_front();
            decoding_ = job.name;
        }
        std::vector<DecodedPicture> pictures = decodePictures({job.path}, job.trim);
        {
            const std::lock_guard lock(mutex_);
            decoded_.push_back({job.name, std::move(pictures.front())});
            decoding_.reset();
        }
        finished_.notify_all();
    }
    // SDL keeps a thread's own state (the message of a picture that failed to load) until the
    // thread's end, but frees it by itself only in threads it started.
    SDL_TLSCleanup();
}

}  // namespace engine
