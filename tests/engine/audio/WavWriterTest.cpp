/*
 * Checks the sound file writer by reading its bytes back and comparing header fields and samples
 * at fixed offsets. The small helpers put little-endian numbers together byte by byte, so the
 * result does not depend on the machine's own byte order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/audio/WavWriter.h"
#include "engine/core/Log.h"

namespace {

std::vector<unsigned char> ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::uint32_t U32(const std::vector<unsigned char>& b, std::size_t at) {
    // The top byte is widened to unsigned first: shifted as an int, a value of 128 or more would
    // run into the sign bit.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::int16_t S16(const std::vector<unsigned char>& b, std::size_t at) {
    // The cast brings back the sign: bytes 01 80 make 32769, which becomes -32767.
    return static_cast<std::int16_t>(b[at] | b[at + 1] << 8);
}

TEST(WavWriter, WritesSixteenBitPcmThatReadsBack) {
    const auto path = std::filesystem::path(::testing::TempDir()) / "wav_writer_test.wav";
    const eng::AudioClip clip("stereo", 2, {0.5f, -1.0f, 2.0f, 0.0f});
    ASSERT_TRUE(eng::WriteWavFile(clip, path.string()));

    const auto bytes = ReadAll(path);
    // 44 bytes of header, then two frames of two 2-byte samples. A wrong size ends the test before
    // the reads below can run past the end.
    ASSERT_EQ(bytes.size(), 44u + 8u);
    EXPECT_EQ(std::memcmp(bytes.data(), "RIFF", 4), 0);
    // This size leaves out the first eight bytes of the file, so it is 8 less than the whole.
    EXPECT_EQ(U32(bytes, 4), 36u + 8u);
    EXPECT_EQ(std::memcmp(bytes.data() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(bytes[22], 2);                 // channels
    EXPECT_EQ(U32(bytes, 24), 48000u);       // frames a second
    EXPECT_EQ(U32(bytes, 28), 48000u * 4u);  // bytes a second
    EXPECT_EQ(bytes[34], 16);                // bits
    EXPECT_EQ(std::memcmp(bytes.data() + 36, "data", 4), 0);
    EXPECT_EQ(U32(bytes, 40), 8u);
    // Full scale is 32767, so 0.5 gives 16383.5, which is rounded up and not cut off.
    EXPECT_EQ(S16(bytes, 44), 16384);
    EXPECT_EQ(S16(bytes, 46), -32767);
    EXPECT_EQ(S16(bytes, 48), 32767);  // beyond full scale: clamped
    EXPECT_EQ(S16(bytes, 50), 0);
    std::filesystem::remove(path);
}

TEST(WavWriter, UnwritablePathIsNamedInAWarning) {
    eng::LogCapture log;
    const eng::AudioClip clip("mono", 1, {0.1f});
    // The folder does not exist, so opening the file fails; the caller gets false as well as the
    // warning.
    EXPECT_FALSE(eng::WriteWavFile(clip, "/no/such/folder/out.wav"));
    EXPECT_EQ(log.Warnings(), 1);
    EXPECT_TRUE(log.Contains("/no/such/folder/out.wav"));
}

}  // namespace
