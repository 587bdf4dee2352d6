#include "engine/platform/sdl/FramePacer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Sleeping is coarse; the last stretch is spent yielding instead, so frames start on time.
constexpr double kSleepSlack = 0.002;

double SdlSeconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlSleep(double seconds) {
    SDL_Delay(static_cast<Uint32>(std::max(0.0, std::floor(seconds * 1000))));
}

}  // namespace

FramePacer::FramePacer() : FramePacer(&SdlSeconds, &SdlSleep) {}

FramePacer::FramePacer(Clock clock, Sleep sleep)
    : clock_(std::move(clock)), sleep_(std::move(sleep)) {}

float FramePacer::Pace(int targetFrameRate) {
    double now = clock_();
    if (last_ < 0) {
        last_ = now;
        return targetFrameRate > 0 ? 1.0f / static_cast<float>(targetFrameRate) : 0.0f;
    }
    if (targetFrameRate > 0) {
        const double due = last_ + 1.0 / targetFrameRate;
        if (due - now > kSleepSlack) sleep_(due - now - kSleepSlack);
        now = clock_();
        while (now < due) {
            sleep_(0);
            now = clock_();
        }
    }
    const double delta = std::min(now - last_, kMaxDelta);
    last_ = now;
    return static_cast<float>(delta);
}

}  // namespace eng
