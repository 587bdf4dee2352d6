/*
 * Checks which backend an audio system ends up with and how much time it hands to that backend. A
 * replaceable opener supplies a fake device, or a reason for having none; Install then either
 * starts the device on the system's mixer or falls back to the silent backend with one log line.
 * CatchUp takes absolute times and pumps the backend with the difference. The last tests drive the
 * silent backend directly, where pumped seconds turn into mixed sample frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioVoice.h"
#include "engine/audio/SilentBackend.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

using eng::AudioBackend;
using eng::AudioSystem;
using eng::Mixer;
using eng::SilentBackend;

// Stands in for a sound card: remembers the mixer it was given.
struct FakeDevice final : AudioBackend {
    // The flag becomes the result of Start, so one type plays both a working card and one that
    // refuses.
    explicit FakeDevice(bool starts) : starts(starts) {}
    bool Start(Mixer& m) override {
        mixer = &m;
        return starts;
    }
    void Pump(double seconds) override { pumped += seconds; }
    std::string_view Name() const override { return "fake"; }
    bool starts;
    Mixer* mixer = nullptr;
    double pumped = 0.0;
};

struct AudioSystemTest : ::testing::Test {
    // The opener is static and would carry over into later tests, so it is cleared after each one.
    ~AudioSystemTest() override { AudioSystem::SetDeviceOpener(nullptr); }
    int Notices() const { return static_cast<int>(log.Lines().size()) - log.Warnings(); }

    eng::LogCapture log;
    eng::World world;
};

TEST_F(AudioSystemTest, SilentFallbacksSayWhyOnce) {
    struct Case {
        const char* what;
        bool wantDevice;
        AudioSystem::DeviceOpener opener;
        const char* reason;
    };
    const Case cases[] = {
        {"headless", false, nullptr, "no sound device wanted"},
        {"no device support", true, nullptr, "no sound device support"},
        {"no card", true,
         [](std::string& why) -> std::unique_ptr<AudioBackend> {
             why = "no card in this box";
             return nullptr;
         },
         "no card in this box"},
        {"card will not start", true,
         [](std::string&) -> std::unique_ptr<AudioBackend> {
             return std::make_unique<FakeDevice>(false);
         },
         "fake sound device did not start"},
    };
    for (const Case& c : cases) {
        eng::LogCapture caseLog;
        eng::World caseWorld;
        AudioSystem::SetDeviceOpener(c.opener);
        AudioSystem& system = AudioSystem::Install(caseWorld, c.wantDevice);
        EXPECT_EQ(system.Backend().Name(), "silent") << c.what;
        // A second Install hands back the system already there. The line count below shows that it
        // does not log the reason again.
        EXPECT_EQ(&AudioSystem::Install(caseWorld, c.wantDevice), &system) << c.what;
        EXPECT_EQ(&AudioSystem::Of(caseWorld), &system) << c.what;
        // Ends the test if the count is wrong, because the last check reads the first line.
        ASSERT_EQ(caseLog.Lines().size(), 1u) << c.what;
        EXPECT_EQ(caseLog.Warnings(), 0) << c.what;
        EXPECT_TRUE(caseLog.Contains(c.reason)) << c.what << ": " << caseLog.Lines()[0];
    }
}

TEST_F(AudioSystemTest, AnOpenedDeviceIsUsedQuietly) {
    FakeDevice* device = nullptr;
    AudioSystem::SetDeviceOpener([&](std::string&) -> std::unique_ptr<AudioBackend> {
        auto made = std::make_unique<FakeDevice>(true);
        // The pointer is taken before ownership moves to the system, and stays good as long as the
        // system keeps the device.
        device = made.get();
        return made;
    });
    AudioSystem& system = AudioSystem::Install(world, true);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(system.Backend().Name(), "fake");
    EXPECT_EQ(device->mixer, &system.GetMixer());
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(AudioSystemTest, CatchUpPlaysOnlyTheTimeNotYetPlayed) {
    FakeDevice* device = nullptr;
    AudioSystem::SetDeviceOpener([&](std::string&) -> std::unique_ptr<AudioBackend> {
        auto made = std::make_unique<FakeDevice>(true);
        device = made.get();
        return made;
    });
    AudioSystem& system = AudioSystem::Install(world, true);
    // The time still counts as passed: the next call, to 1.0, pumps 0.5 and not 1.0. Otherwise a
    // first sound after a long silence would be rushed through.
    system.CatchUp(0.5);  // no voice yet: nothing to play
    EXPECT_DOUBLE_EQ(device->pumped, 0.0);
    eng::AudioVoice voice;
    system.GetMixer().Add(voice);
    system.CatchUp(1.0);
    system.CatchUp(1.0);
    system.CatchUp(0.25);  // the past is not played again
    system.CatchUp(1.25);
    // Adds up as 0.5 for the step to 1.0, nothing for the repeat or the step back, and 0.25 for
    // the step to 1.25.
    EXPECT_DOUBLE_EQ(device->pumped, 0.75);
    EXPECT_DOUBLE_EQ(system.PlayedUpTo(), 1.25);
}

TEST(SilentBackend, MixesAsMuchAsThePumpedTime) {
    Mixer mixer;
    SilentBackend backend;
    // Time pumped before Start is dropped, not saved up: the totals at the end hold only the
    // frames pumped afterwards.
    backend.Pump(1.0);  // not started: nothing to play
    EXPECT_EQ(backend.FramesPlayed(), 0);
    ASSERT_TRUE(backend.Start(mixer));

    eng::AudioVoice voice;
    mixer.Add(voice);
    voice.SetClip(std::make_shared<eng::AudioClip>("tone", 1, std::vector<float>(48000, 0.1f)));
    voice.Play();
    backend.Pump(0.25);
    EXPECT_EQ(voice.PositionFrames(), 12000);
    // Parts of a frame add up instead of being lost.
    for (int i = 0; i < 4; ++i) backend.Pump(0.25 / Mixer::kSampleRate);
    EXPECT_EQ(voice.PositionFrames(), 12001);
    // 36000 more frames bring the total to 48001, one past the end of the 48000-frame clip. The
    // voice stops, while the backend and the mixer count the extra frame as well.
    backend.Pump(0.75);
    EXPECT_FALSE(voice.IsPlaying());
    EXPECT_EQ(backend.FramesPlayed(), 48001);
    EXPECT_EQ(mixer.FramesMixed(), 48001);
}

TEST(SilentBackend, RefusesTimeThatCannotPass) {
    eng::LogCapture log;
    Mixer mixer;
    SilentBackend backend;
    // Started first, since a backend that is not started plays nothing anyway and the zero below
    // would prove nothing.
    backend.Start(mixer);
    backend.Pump(-1.0);
    // NaN fails every ordered comparison, so a plain test for negative time would let it through.
    backend.Pump(std::nan(""));
    EXPECT_EQ(backend.FramesPlayed(), 0);
    EXPECT_EQ(log.Warnings(), 2);
}

}  // namespace
