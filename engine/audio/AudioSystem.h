#pragma once
// The world's sound: one mixer and the backend that plays it, kept as a world service so
// that it outlives every scene. Audio sources find it through the world.
//
// The desktop program registers a device opener (the SDL sound card) before installing;
// without one, without a device, or when no device is wanted (headless runs, tests), the
// mixer plays into the silent backend, which the sources keep in step with game time.

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/Mixer.h"

namespace eng {

class World;

class AudioSystem {
public:
    // Opens a sound device, or returns null and says why not.
    using DeviceOpener = std::function<std::unique_ptr<AudioBackend>(std::string& whyNot)>;

    // For the whole program; the platform layer calls it once, before any Install.
    static void SetDeviceOpener(DeviceOpener opener);

    // Gives the world its audio, once: a second call returns the first system. Falling back
    // to the silent backend is not a failure; it is said once, as a notice.
    static AudioSystem& Install(World& world, bool wantDevice);
    // The installed system, or a silent one installed now.
    static AudioSystem& Of(World& world);

    explicit AudioSystem(std::unique_ptr<AudioBackend> backend, double now = 0.0);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    Mixer& GetMixer() { return mixer_; }
    AudioBackend& Backend() { return *backend_; }

    // Lets the backend play up to this game time (seconds). Earlier times are ignored, so
    // every source may call it every frame and only the first one in a frame does work.
    void CatchUp(double now);
    double PlayedUpTo() const { return playedUpTo_; }

private:
    // Makes the world's system: on the device, or silently saying why.
    static AudioSystem& Put(World& world, std::unique_ptr<AudioBackend> device,
                            const std::string& whyNot);

    // Declared first so that it is destroyed last: the backend may still be pulling from it.
    Mixer mixer_;
    std::unique_ptr<AudioBackend> backend_;
    double playedUpTo_;
};

}  // namespace eng
