/*
 * Feeds the page's audio from the engine's mixer. Start registers this backend in a static pointer
 * and then opens the page's audio; eng_audio_fill finds the backend through that pointer and mixes
 * one block on demand, or hands back zeros when none is registered.
 */
#include "engine/platform/web/Html5Audio.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <memory>
#include <span>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/platform/web/Html5Bridge.h"

namespace eng {

namespace {

// About 43 ms a block at 48 kHz: a page's own thread has other work between blocks.
constexpr int kBlockFrames = 2048;

}  // namespace

Html5Audio* Html5Audio::active_ = nullptr;

bool Html5Audio::Start(Mixer& mixer) {
    mixer_ = &mixer;
    active_ = this;
    eng_audio_open(kBlockFrames);
    return true;
}

Html5Audio::~Html5Audio() {
    // A later backend may have taken the slot since, so only its present holder clears it.
    if (active_ == this) active_ = nullptr;
}

const float* Html5Audio::Fill(int frames) {
    frames = std::clamp(frames, 1, 16384);
    // Zeroed first, so the block is silence while there is no mixer. The returned pointer holds
    // until the next Fill.
    block_.assign(static_cast<size_t>(frames) * Mixer::kChannels, 0.0f);
    if (mixer_) mixer_->Mix(std::span<float>(block_));
    return block_.data();
}

void UseHtml5Audio() {
    AudioSystem::SetDeviceOpener([](std::string&) -> std::unique_ptr<AudioBackend> {
        return std::make_unique<Html5Audio>();
    });
}

}  // namespace eng

extern "C" EMSCRIPTEN_KEEPALIVE const float* eng_audio_fill(int frames) {
    static float silence[2 * 16384] = {};
    eng::Html5Audio* audio = eng::Html5Audio::Active();
    return audio ? audio->Fill(frames) : silence;
}
