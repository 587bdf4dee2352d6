#pragma once
// Keeps the main loop to a target frame rate. Each call waits until the next frame is due and
// returns the seconds since the previous frame. A frame that runs late is not made up for by
// rushing the ones after it, and a long stall (a dragged window, a debugger) counts as at most
// kMaxDelta, so the game never lurches forward.

#include <functional>

namespace eng {

class FramePacer {
public:
    static constexpr double kMaxDelta = 1.0 / 3;

    using Clock = std::function<double()>;      // seconds, steadily increasing
    using Sleep = std::function<void(double)>;  // sleeps about this many seconds
    // The SDL performance counter and SDL_Delay.
    FramePacer();
    FramePacer(Clock clock, Sleep sleep);

    // targetFrameRate <= 0 runs as fast as the loop goes.
    float Pace(int targetFrameRate);

private:
    Clock clock_;
    Sleep sleep_;
    double last_ = -1;  // when the previous frame began
};

}  // namespace eng
