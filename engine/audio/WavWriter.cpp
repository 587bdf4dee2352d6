/*
 * Builds the whole WAV file in memory, a 44-byte header and then the samples, and writes it out in
 * one go. The Put helpers append numbers low byte first whatever the machine's own byte order.
 */
#include "engine/audio/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

#include "engine/core/Log.h"

namespace eng {

namespace {

void PutU16(std::vector<char>& out, std::uint32_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>((v >> 8) & 0xff));
}

// Low half first: 192000 (0x0002EE00) becomes 00 EE 02 00.
void PutU32(std::vector<char>& out, std::uint32_t v) {
    PutU16(out, v & 0xffff);
    PutU16(out, v >> 16);
}

// Copies exactly four characters without a terminator, so a tag must not be shorter.
void PutTag(std::vector<char>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

bool WriteWavFile(const AudioClip& clip, const std::string& path) {
    const auto channels = static_cast<std::uint32_t>(clip.Channels());
    const auto dataBytes = static_cast<std::uint32_t>(clip.Samples().size() * 2);
    std::vector<char> bytes;
    bytes.reserve(44 + dataBytes);
    PutTag(bytes, "RIFF");
    // Counts what follows this field: the 44 header bytes less the first 8, plus the data. One
    // second of stereo has 192000 data bytes and gives 192036.
    PutU32(bytes, 36 + dataBytes);
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    PutU32(bytes, 16);  // size of the format block
    PutU16(bytes, 1);   // integer PCM
    PutU16(bytes, channels);
    PutU32(bytes, AudioClip::kSampleRate);
    PutU32(bytes, AudioClip::kSampleRate * channels * 2);  // bytes per second
    PutU16(bytes, channels * 2);                           // bytes per frame
    PutU16(bytes, 16);                                     // bits per sample
    PutTag(bytes, "data");
    PutU32(bytes, dataBytes);
    for (float s : clip.Samples()) {
        // -0.5 scales to -16383.5, rounds to -16384 and is stored as 0xC000, its two's complement
        // form.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        PutU16(bytes, static_cast<std::uint32_t>(static_cast<std::uint16_t>(v)));
    }

    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();  // a full disk may only show when the last block is written out
    // The stream keeps its failure state, so this one test covers opening, writing and closing.
    if (!file) {
        Log::Warning("could not write the sound file '" + path + "'");
        return false;
    }
    return true;
}

}  // namespace eng
