// Only built with the SDL backend. The sound card is asked for on a card number no machine
// has, so the audio libraries fail as they do on a machine without a sound card.
#ifdef COLOURING_HAS_SDL

#include "engine/platform/sdl/SdlAudio.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/sdl/QuietStderr.h"

namespace {

TEST(QuietStderr, SwallowsWhatIsWrittenWhileItLivesAndNothingAfter) {
    ::testing::internal::CaptureStderr();
    {
        const eng::QuietStderr quiet;
        std::fprintf(stderr, "noise from a library\n");
    }
    std::fprintf(stderr, "the game's own words\n");
    const std::string written = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(written.find("noise"), std::string::npos) << written;
    EXPECT_NE(written.find("the game's own words"), std::string::npos) << written;
}

// A machine without a sound card: nothing from the audio libraries on standard error, the
// silent mixer, and one line in the log saying why.
TEST(SdlAudio, WithoutASoundCardTheGamePlaysSilentlyWithOneLineInTheLog) {
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("AUDIODEV", "hw:97", 1);
    eng::UseSdlAudioDevice();
    eng::LogCapture log;
    ::testing::internal::CaptureStderr();
    eng::World world;
    eng::AudioSystem& audio = eng::AudioSystem::Install(world, true);
    const std::string written = ::testing::internal::GetCapturedStderr();
    eng::AudioSystem::SetDeviceOpener(nullptr);
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("AUDIODEV");
    if (audio.Backend().Name() == "sdl") GTEST_SKIP() << "this machine has a card 97";
    EXPECT_EQ(audio.Backend().Name(), "silent");
    EXPECT_EQ(written, "") << "the audio libraries kept quiet";
    EXPECT_EQ(log.Count("audio:"), 1);
    EXPECT_TRUE(log.Contains("plays on without sound"));
}

}  // namespace

#endif  // COLOURING_HAS_SDL
