/*
 * Checks how a sound component behaves inside a running world, counting in frames of a sixteenth
 * of a second so that each clip ends on a known frame. The fixture installs audio without a sound
 * device, and MakeSource builds an object whose component is set up before it awakes. The tests
 * then step world.Frame and look at the source's state, its playback time and the number of voices
 * in the world's mixer. The last test leaves the fixture out, because it needs a world where no
 * audio was installed beforehand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

using eng::AudioClip;
using eng::AudioClipPtr;
using eng::AudioSource;
using eng::AudioSystem;
using eng::World;

// Exact in binary, so frame times add up without rounding.
constexpr float kFrame = 1.0f / 16;

// The length is cut to whole sample frames: at 48000 a second, 0.25 s gives 12000 frames, or four
// world frames of 1/16 s.
AudioClipPtr Clip(double seconds) {
    const auto frames = static_cast<std::size_t>(seconds * AudioClip::kSampleRate);
    return std::make_shared<AudioClip>("test clip", 1, std::vector<float>(frames, 0.25f));
}

struct AudioSourceTest : ::testing::Test {
    AudioSourceTest() { AudioSystem::Install(world, false); }

    // The component is added between BeginBuild and EndBuild, so clip, loop and playOnAwake are in
    // place before it awakes. Setting the clip after the awakening would leave the source silent,
    // since SetClip stops playback.
    AudioSource& MakeSource(AudioClipPtr clip, bool loop = false, bool playOnAwake = true) {
        eng::Object& object = world.CreateObject("speaker");
        world.BeginBuild();
        AudioSource& source = object.AddComponent<AudioSource>();
        source.SetClip(std::move(clip));
        source.SetLoop(loop);
        source.playOnAwake = playOnAwake;
        world.EndBuild();
        return source;
    }
    // Counts the voices that belong to the mixer, playing or not: a source whose clip has ended
    // still counts.
    int Voices() { return AudioSystem::Of(world).GetMixer().VoiceCount(); }

    World world;
};

TEST_F(AudioSourceTest, PlaysOnAwakeAndStopsWhenAShortClipEnds) {
    AudioSource& source = MakeSource(Clip(0.25));
    EXPECT_TRUE(source.IsPlaying());
    for (int frame = 1; frame <= 3; ++frame) {
        world.Frame(kFrame);
        EXPECT_TRUE(source.IsPlaying()) << "frame " << frame;
    }
    EXPECT_DOUBLE_EQ(source.PlaybackTime(), 3 * kFrame);
    world.Frame(kFrame);  // a quarter of a second has passed
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PlayedLaterEndsItsLengthLater) {
    // The clip lasts two frames and two frames pass before Play. Were its time counted from
    // creation, it would be over before it was heard.
    AudioSource& source = MakeSource(Clip(0.125), false, false);
    world.Frame(kFrame);
    world.Frame(kFrame);
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    world.Frame(kFrame);
    EXPECT_TRUE(source.IsPlaying());
    world.Frame(kFrame);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, LoopingClipKeepsPlayingAndWraps) {
    AudioSource& source = MakeSource(Clip(0.25), true);
    for (int frame = 0; frame < 5; ++frame) world.Frame(kFrame);
    EXPECT_TRUE(source.IsPlaying());
    // Five frames are 0.3125 s; less one round of 0.25 s, that leaves 0.0625 s, exactly one frame
    // into the second round.
    EXPECT_DOUBLE_EQ(source.PlaybackTime(), kFrame);

    source.SetLoop(false);  // the current round is the last
    for (int frame = 0; frame < 2; ++frame) world.Frame(kFrame);
    EXPECT_TRUE(source.IsPlaying());
    world.Frame(kFrame);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, StopPlayAndANewClip) {
    AudioSource& source = MakeSource(Clip(1.0), true);
    world.Frame(kFrame);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_DOUBLE_EQ(source.PlaybackTime(), 0.0);

    source.Play();
    world.Frame(kFrame);
    source.Play();  // from the start again
    EXPECT_DOUBLE_EQ(source.PlaybackTime(), 0.0);
    EXPECT_TRUE(source.IsPlaying());

    // A new clip stops the source even while it plays, but the loop flag given in MakeSource
    // outlives the change.
    source.SetClip(Clip(0.5));
    EXPECT_FALSE(source.IsPlaying());
    source.SetVolume(0.3f);
    EXPECT_FLOAT_EQ(source.Volume(), 0.3f);
    EXPECT_TRUE(source.Loop());
}

TEST_F(AudioSourceTest, NoClipMeansNoSoundOnAwake) {
    // Captured before the source is built, so a warning given on awakening would be counted too.
    // Awakening without a clip is quiet; only the explicit Play below warns.
    eng::LogCapture log;
    AudioSource& source = MakeSource(nullptr);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(log.Warnings(), 0);
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(log.Warnings(), 1);
}

TEST_F(AudioSourceTest, DestroyedSourceLeavesTheMixer) {
    AudioSource& source = MakeSource(Clip(1.0), true);
    MakeSource(Clip(1.0), true);
    EXPECT_EQ(Voices(), 2);
    // Something may still hold the component; it must fall silent all the same.
    auto held = std::static_pointer_cast<AudioSource>(source.shared_from_this());
    world.Destroy(source.Owner());
    EXPECT_EQ(Voices(), 2);  // objects go at the end of the frame
    world.Frame(kFrame);
    EXPECT_EQ(Voices(), 1);
    EXPECT_FALSE(held->IsPlaying());
    EXPECT_EQ(held->Voice().GetMixer(), nullptr);
}

TEST_F(AudioSourceTest, SceneChangeSilencesTheOldScene) {
    AudioSource* jingle = nullptr;
    world.RegisterScene(0, "with music", [this](World&) { MakeSource(Clip(2.0), true); });
    world.RegisterScene(1, "quiet", [](World&) {});
    world.RegisterScene(2, "jingle", [&](World&) { jingle = &MakeSource(Clip(0.125)); });
    world.LoadSceneNow(0);
    world.Frame(kFrame);
    EXPECT_EQ(Voices(), 1);
    world.LoadScene(1);
    world.Frame(kFrame);
    EXPECT_EQ(Voices(), 0);
    for (int frame = 0; frame < 3; ++frame) world.Frame(kFrame);

    // The quiet spell does not eat into the next scene's sounds.
    world.LoadScene(2);
    // The scene is built within this frame, but the frame's time is not taken from the jingle: its
    // two frames are the two that follow.
    world.Frame(kFrame);
    ASSERT_NE(jingle, nullptr);
    EXPECT_TRUE(jingle->IsPlaying());
    world.Frame(kFrame);
    EXPECT_TRUE(jingle->IsPlaying());
    world.Frame(kFrame);
    EXPECT_FALSE(jingle->IsPlaying());
    // The jingle has ended but its source still exists, so its voice stays in the mixer.
    EXPECT_EQ(Voices(), 1);
}

TEST(AudioSourceWithoutSystem, InstallsASilentOneWithOneNotice) {
    eng::LogCapture log;
    World world;
    eng::Object& object = world.CreateObject("speaker");
    // The first component finds no audio system and installs the silent one. The second finds that
    // one and logs nothing more, hence two voices but a single line.
    AudioSource& first = object.AddComponent<AudioSource>();
    object.AddComponent<AudioSource>();
    ASSERT_NE(world.GetService<AudioSystem>(), nullptr);
    EXPECT_EQ(AudioSystem::Of(world).Backend().Name(), "silent");
    EXPECT_EQ(AudioSystem::Of(world).GetMixer().VoiceCount(), 2);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Warnings(), 0);
    EXPECT_TRUE(log.Contains("before audio was installed"));
    first.SetClip(Clip(0.0625));
    first.Play();
    world.Frame(kFrame);
    EXPECT_FALSE(first.IsPlaying());
}

}  // namespace
