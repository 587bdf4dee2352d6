#pragma once
// While one of these lives, the process's standard error goes nowhere. Opening the sound
// device is wrapped in one: without a sound card the audio libraries SDL loads (ALSA above
// all) write a dozen lines of their own there, where the game already says in one line of
// its log that it plays on without sound. Only the main thread's start-up uses it.

namespace eng {

class QuietStderr {
public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;  // a copy of the real standard error, put back at the end
};

}  // namespace eng
