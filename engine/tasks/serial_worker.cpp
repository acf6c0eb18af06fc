#include "engine/tasks/serial_worker.h"

#include <utility>

#include "engine/tasks/thread_priority.h"

namespace engine {

SerialWorker::SerialWorker() : thread([this](const std::stop_token& stop) { work(stop); }) {}

void SerialWorker::post(std::function<void()> job) {
    {
        const std::scoped_lock held(lock);
        jobs.push_back(std::move(job));
    }
    jobCame.notify_one();
}

void SerialWorker::waitUntilIdle() {
    std::unique_lock held(lock);
    jobsDone.wait(held, [this] { return jobs.empty() && !running; });
}

void SerialWorker::work(const std::stop_token& stop) {
    yieldToTheMainThread();
    std::unique_lock held(lock);
    for (;;) {
        // A stop ends the thread only once the queue is empty: what was handed over is done.
        jobCame.wait(held, stop, [this] { return !jobs.empty(); });
        if (jobs.empty()) return;
        std::function<void()> job = std::move(jobs.front());
        jobs.pop_front();
        running = true;
        held.unlock();
        job();
        held.lock();
        running = false;
        if (jobs.empty()) jobsDone.notify_all();
    }
}

}  // namespace engine
