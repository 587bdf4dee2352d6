#include "engine/gfx/BandWorkers.h"

#include <algorithm>

#if defined(__linux__)
#include <sched.h>
#endif

namespace eng {

namespace {

int CountProcessors() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return 1;  // a web page without shared memory has one thread: every band is drawn in turn
#endif
    // More than eight rarely pays: the bands then wait on memory, not on arithmetic.
    unsigned n = std::thread::hardware_concurrency();
#if defined(__linux__)
    // The processors this program may run on, which a container or taskset may narrow.
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof(set), &set) == 0) n = static_cast<unsigned>(CPU_COUNT(&set));
#endif
    return static_cast<int>(std::clamp(n, 1u, 8u));
}

}  // namespace

int BandWorkers::Available() {
    // Read once: asking the system costs a call into the kernel, and frames ask every time.
    static const int processors = CountProcessors();
    return processors;
}

BandWorkers::~BandWorkers() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

bool BandWorkers::TakeBand(int& band) {
    if (next_ >= count_) return false;
    band = next_++;
    return true;
}

void BandWorkers::Run(int count, const std::function<void(int)>& job) {
    if (count <= 0) return;
    const int helpers = Available() - 1;
    if (count == 1 || helpers == 0) {
        for (int i = 0; i < count; ++i) job(i);
        return;
    }
    if (threads_.empty()) {
        for (int i = 0; i < helpers; ++i) threads_.emplace_back([this] { Work(); });
    }
    std::unique_lock<std::mutex> lock(mutex_);
    job_ = &job;
    next_ = 0;
    count_ = count;
    done_ = 0;
    ++generation_;
    wake_.notify_all();
    int band;
    while (TakeBand(band)) {
        lock.unlock();
        job(band);
        lock.lock();
        ++done_;
    }
    finished_.wait(lock, [this] { return done_ == count_; });
    job_ = nullptr;
}

void BandWorkers::Work() {
    std::uint64_t seen = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || (job_ && generation_ != seen); });
        if (stopping_) return;
        seen = generation_;
        const std::function<void(int)>* job = job_;
        int band;
        while (TakeBand(band)) {
            lock.unlock();
            (*job)(band);
            lock.lock();
            if (++done_ == count_) finished_.notify_one();
        }
    }
}

}  // namespace eng
