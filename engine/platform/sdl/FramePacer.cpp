#include "engine/platform/sdl/FramePacer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

double SdlSeconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// Whole milliseconds, rounded up: waking a little late costs nothing, waking early would
// mean waiting again.
Uint32 Milliseconds(double seconds) {
    return static_cast<Uint32>(std::max(0.0, std::ceil(seconds * 1000)));
}

void SdlSleep(double seconds) { SDL_Delay(Milliseconds(seconds)); }

void SdlWaitForInput(double seconds) {
    // A null event leaves the event in the queue for the next PumpEvents.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(Milliseconds(seconds)));
}

}  // namespace

FramePacer::FramePacer() : FramePacer(&SdlSeconds, &SdlSleep, &SdlWaitForInput) {}

FramePacer::FramePacer(Clock clock, Sleep sleep, WaitForInput waitForInput)
    : clock_(std::move(clock)), sleep_(std::move(sleep)), waitForInput_(std::move(waitForInput)) {}

float FramePacer::Pace(int targetFrameRate, bool idle) {
    double now = clock_();
    if (last_ < 0) {
        last_ = now;
        return targetFrameRate > 0 ? 1.0f / static_cast<float>(targetFrameRate) : 0.0f;
    }
    if (targetFrameRate > 0) {
        const double due = last_ + 1.0 / targetFrameRate;
        if (due > now) {
            sleep_(due - now);
            now = clock_();
        }
        // Input wakes the game at once; otherwise it looks again after kIdleWait.
        if (idle && waitForInput_) {
            const double until = last_ + kIdleWait;
            if (until > now) {
                waitForInput_(until - now);
                now = clock_();
            }
        }
    }
    const double delta = std::min(now - last_, kMaxDelta);
    last_ = now;
    return static_cast<float>(delta);
}

}  // namespace eng
