/*
 * Runs posted jobs on one lazily started thread, or in the caller when there is none. Post queues
 * a job and signals wake_; Work takes jobs from the front and signals idle_ once the queue is dry.
 * mutex_ guards the queue and the flags but is released while a job runs. A separate registry with
 * its own mutex lets WaitUntilAllIdle reach each living worker.
 */
#include "engine/core/BackgroundWorker.h"

#include <set>
#include <system_error>

namespace eng {

namespace {

// Every worker alive, for WaitUntilAllIdle.
std::mutex& WorkersMutex() {
    static std::mutex mutex;
    return mutex;
}

std::set<BackgroundWorker*>& Workers() {
    static std::set<BackgroundWorker*> workers;
    return workers;
}

}  // namespace

bool BackgroundWorker::HasThreads() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return false;
#else
    return true;
#endif
}

BackgroundWorker::BackgroundWorker() {
    std::lock_guard<std::mutex> lock(WorkersMutex());
    Workers().insert(this);
}

void BackgroundWorker::WaitUntilAllIdle() {
    // The registry stays locked for the whole wait, so no worker can be destroyed during the walk.
    std::lock_guard<std::mutex> lock(WorkersMutex());
    for (BackgroundWorker* worker : Workers()) worker->WaitUntilIdle();
}

BackgroundWorker::~BackgroundWorker() {
    {
        // Leaves the registry first, so WaitUntilAllIdle cannot reach a worker that is ending.
        std::lock_guard<std::mutex> lock(WorkersMutex());
        Workers().erase(this);
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void BackgroundWorker::Post(std::function<void()> job) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!started_ && HasThreads()) {
        // Set before the attempt, so a failed start is not tried again on each Post.
        started_ = true;
        try {
            thread_ = std::thread([this] { Work(); });
        } catch (const std::system_error&) {
            // No thread to be had: the jobs run in Post, as below.
        }
    }
    if (!thread_.joinable()) {
        // Unlocked first, so the job may itself call Post.
        lock.unlock();
        job();
        return;
    }
    jobs_.push_back(std::move(job));
    lock.unlock();
    wake_.notify_one();
}

void BackgroundWorker::WaitUntilIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !running_; });
}

void BackgroundWorker::Work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        // stopping_ alone does not end the loop: queued jobs still run first.
        if (jobs_.empty()) return;  // stopping, and every job has run
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        running_ = true;
        lock.unlock();
        job();
        lock.lock();
        running_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
}

}  // namespace eng
