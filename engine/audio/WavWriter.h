#pragma once
// Saves a clip as a 16-bit PCM WAV file, to listen to a generated sound outside the game.

#include <string>

#include "engine/audio/AudioClip.h"

namespace eng {

// Samples beyond full scale are clamped. False, with a warning naming the file, on failure.
bool WriteWavFile(const AudioClip& clip, const std::string& path);

}  // namespace eng
