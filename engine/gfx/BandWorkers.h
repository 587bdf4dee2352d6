#pragma once
// A few threads that split one job into bands and run them at once, for the compositor's
// large redraws. Run() hands out band numbers 0..count-1, the calling thread taking its
// share, and returns once every band is done. The threads start on first use and wait,
// asleep, between jobs.
//
//   BandWorkers workers;
//   workers.Run(8, [&](int band) { DrawRows(band * rows / 8, (band + 1) * rows / 8); });

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace eng {

class BandWorkers {
public:
    // How many threads draw at once, the caller included (at least 1).
    static int Available();

    BandWorkers() = default;
    BandWorkers(const BandWorkers&) = delete;
    BandWorkers& operator=(const BandWorkers&) = delete;
    ~BandWorkers();

    // Runs job(0) .. job(count - 1), each exactly once, spread over the threads.
    void Run(int count, const std::function<void(int)>& job);

private:
    void Work();
    bool TakeBand(int& band);

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    const std::function<void(int)>* job_ = nullptr;
    std::uint64_t generation_ = 0;  // bumped per job, so a thread sees each job once
    int next_ = 0, count_ = 0, done_ = 0;
    bool stopping_ = false;
};

}  // namespace eng
