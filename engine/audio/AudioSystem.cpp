/*
 * Chooses what a world's sound plays on and keeps that backend in step with game time. Install and
 * Of hand back the system the world already has; otherwise Put builds one, with the silent backend
 * standing in where there is no device. From then on CatchUp turns the growing game time into the
 * seconds to pump since the last call.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/SilentBackend.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

namespace {

AudioSystem::DeviceOpener& Opener() {
    static AudioSystem::DeviceOpener opener;
    return opener;
}

void SayPlayingSilently(const std::string& why) {
    Log::Info("audio: " + why + "; the game plays on without sound");
}

}  // namespace

void AudioSystem::SetDeviceOpener(DeviceOpener opener) {
    Opener() = std::move(opener);
}

AudioSystem& AudioSystem::Install(World& world, bool wantDevice) {
    if (AudioSystem* existing = world.GetService<AudioSystem>()) return *existing;

    std::unique_ptr<AudioBackend> device;
    std::string whyNot;
    if (!wantDevice) {
        whyNot = "no sound device wanted";
    } else if (!Opener()) {
        whyNot = "this build has no sound device support";
    } else {
        device = Opener()(whyNot);
        if (!device && whyNot.empty()) whyNot = "the sound device did not open";
    }
    return Put(world, std::move(device), whyNot);
}

AudioSystem& AudioSystem::Of(World& world) {
    if (AudioSystem* existing = world.GetService<AudioSystem>()) return *existing;
    return Put(world, nullptr, "a sound was played before audio was installed");
}

AudioSystem& AudioSystem::Put(World& world, std::unique_ptr<AudioBackend> device,
                              const std::string& whyNot) {
    if (!device) {
        SayPlayingSilently(whyNot);
        device = std::make_unique<SilentBackend>();
    }
    // The clock starts at the world's present time: a system made at 30 s and caught up to 30.5 s
    // pumps 0.5 s, not 30.5.
    auto system = std::make_shared<AudioSystem>(std::move(device), world.Time());
    AudioSystem& ref = *system;
    world.SetService(std::move(system));
    return ref;
}

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend, double now)
    : backend_(std::move(backend)), playedUpTo_(now) {
    if (!backend_) backend_ = std::make_unique<SilentBackend>();
    if (!backend_->Start(mixer_)) {
        // The name is read first because the next line destroys the backend that failed.
        SayPlayingSilently("the " + std::string(backend_->Name()) + " sound device did not start");
        backend_ = std::make_unique<SilentBackend>();
        backend_->Start(mixer_);
    }
}

AudioSystem::~AudioSystem() {
    // The device stops pulling before the mixer and its voices go.
    backend_.reset();
}

void AudioSystem::CatchUp(double now) {
    // Written this way round, the test also turns away a time that is not a number.
    if (!(now > playedUpTo_)) return;
    // With no voice there is nothing to move on; skipping keeps a long quiet spell cheap.
    if (mixer_.VoiceCount() > 0) backend_->Pump(now - playedUpTo_);
    // Moves on even with no voices, so that a voice added later is not moved on by the quiet time
    // before it.
    playedUpTo_ = now;
}

}  // namespace eng
