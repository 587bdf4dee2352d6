#pragma once
// Keeps the main loop to a target frame rate without spinning. Each call sleeps until the
// next frame is due and returns the seconds since the previous frame. When the last frame
// changed nothing on screen and nothing came in, it goes on waiting, for input or at most
// kIdleWait, so a still window costs next to nothing while timed waits still end nearly on
// time. A frame that runs late is not made up for by rushing the ones after it, and a long
// stall (a dragged window, a debugger) counts as at most kMaxDelta, so the game never lurches
// forward.

#include <functional>

namespace eng {

class FramePacer {
public:
    static constexpr double kMaxDelta = 1.0 / 3;
    static constexpr double kIdleWait = 0.1;

    using Clock = std::function<double()>;      // seconds, steadily increasing
    using Sleep = std::function<void(double)>;  // sleeps at least this many seconds
    // Waits at most this many seconds, less when input arrives.
    using WaitForInput = std::function<void(double)>;
    // The SDL performance counter, SDL_Delay and SDL_WaitEventTimeout.
    FramePacer();
    FramePacer(Clock clock, Sleep sleep, WaitForInput waitForInput = nullptr);

    // targetFrameRate <= 0 runs as fast as the loop goes. `idle`: the previous frame changed
    // nothing and no input came, so the next one can wait for input.
    float Pace(int targetFrameRate, bool idle = false);

private:
    Clock clock_;
    Sleep sleep_;
    WaitForInput waitForInput_;
    double last_ = -1;  // when the previous frame began
};

}  // namespace eng
