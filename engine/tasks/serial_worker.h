#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>

namespace engine {

// One thread that runs the jobs handed to it one after another, in the order they came: work
// that must keep its order and must not hold up a frame, as a durable write that waits for the
// disk. The thread gives way to the main thread. A job must not throw.
class SerialWorker {
  public:
    SerialWorker();
    // Runs every job handed over before, then ends the thread (the thread's own stop and join).
    ~SerialWorker() = default;
    SerialWorker(const SerialWorker&) = delete;
    SerialWorker& operator=(const SerialWorker&) = delete;

    void post(std::function<void()> job);
    // Returns once every job posted before has run.
    void waitUntilIdle();

  private:
    void work(const std::stop_token& stop);

    std::mutex lock;
    std::condition_variable_any jobCame;
    std::condition_variable jobsDone;
    std::deque<std::function<void()>> jobs;
    bool running = false;
    std::jthread thread;  // last: it ends before the queue it reads goes
};

}  // namespace engine
