#pragma once
// The page's sound, through Web Audio (web build only): a 48 kHz stereo node filled from the
// mixer on the page's own thread. Browsers start sound only after a touch, so the context is
// made on the first touch or key; until then, or when the browser refuses, the game plays on
// without sound.

#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace eng {

class Html5Audio final : public AudioBackend {
public:
    bool Start(Mixer& mixer) override;
    void Pump(double) override {}  // the browser keeps the time
    std::string_view Name() const override { return "web audio"; }

    // Mixes `frames` stereo frames and returns them, interleaved (silence before Start).
    const float* Fill(int frames);
    static Html5Audio* Active() { return active_; }
    ~Html5Audio() override;

private:
    static Html5Audio* active_;
    Mixer* mixer_ = nullptr;
    std::vector<float> block_;
};

// Makes AudioSystem::Install(world, true) play through Web Audio.
void UseHtml5Audio();

}  // namespace eng
