#pragma once
// Application-wide settings and requests that the platform layer carries out.

namespace eng {

struct Application {
    static constexpr int kNeverSleep = -1;
    int targetFrameRate = 60;
    int sleepTimeout = 0;  // 0: the system's own setting; kNeverSleep: keep the screen on
    bool quitRequested = false;

    void Quit() { quitRequested = true; }
};

}  // namespace eng
