#pragma once
// One thread of its own for slow jobs the frame must not wait for (encoding and writing a
// file): jobs run one at a time, in the order given. Where the platform has no threads (a web
// page without shared memory), or one cannot be started, a job runs at once instead, inside
// Post. The worker's end waits for every job given: nothing is cut short.
// A scripted headless run, whose frames follow one another with no time between them, waits
// for every worker after each frame (WaitUntilAllIdle), so its runs come out the same every
// time, as on a disk that is never slow.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace eng {

class BackgroundWorker {
public:
    BackgroundWorker();
    ~BackgroundWorker();
    BackgroundWorker(const BackgroundWorker&) = delete;
    BackgroundWorker& operator=(const BackgroundWorker&) = delete;

    void Post(std::function<void()> job);
    // Waits until every job given so far has run.
    void WaitUntilIdle();

    // Waits until every worker alive has run every job given to it.
    static void WaitUntilAllIdle();

    // Whether jobs run on a thread of their own here.
    static bool HasThreads();

private:
    void Work();

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::function<void()>> jobs_;
    bool running_ = false;  // a job is being run
    bool stopping_ = false;
    bool started_ = false;
    std::thread thread_;
};

}  // namespace eng
