#pragma once
// Where the mixed sound goes: a sound card, or nowhere. The frame loop calls Pump with the
// frame's time; a device that keeps its own clock ignores it.

#include <string_view>

namespace eng {

class Mixer;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Starts pulling sound from the mixer, which must outlive the backend. False if the
    // backend cannot play.
    virtual bool Start(Mixer& mixer) = 0;
    // Tells the backend that this much time has passed on the main thread.
    virtual void Pump(double seconds) = 0;
    // A short name for logs: "silent", "sdl".
    virtual std::string_view Name() const = 0;
};

}  // namespace eng
