/*
 * Checks the mixer sample by sample, along with the voices and clips it plays. Most tests add
 * voices to a mixer, mix a block and compare the left channel with values worked out by hand from
 * clips of known content. Volume changes and cut-off sounds move along a ramp whose length,
 * kRampFrames, is the time for a full swing between 0 and 1, so smaller changes take a matching
 * share of it. Other tests compare two mixers given the same voices, one of them silent or played
 * unheard, and the rest cover the limits on loudness, the ties between voice and mixer, and bad
 * input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/AudioVoice.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"

namespace {

using eng::AudioClip;
using eng::AudioClipPtr;
using eng::AudioVoice;
using eng::Mixer;

// A clip of one value makes the output equal to value times volume, so any change in the output
// comes from the gain.
AudioClipPtr Constant(float value, int frames) {
    return std::make_shared<AudioClip>("constant", 1, std::vector<float>(frames, value));
}

// Frame i holds i / 100, so the output tells which frame of the clip was played.
AudioClipPtr Counting(int frames) {
    std::vector<float> samples;
    for (int i = 0; i < frames; ++i) samples.push_back(i / 100.0f);
    return std::make_shared<AudioClip>("counting", 1, std::move(samples));
}

// The left channel of the next frames.
std::vector<float> MixLeft(Mixer& mixer, int frames) {
    // The mixer writes left and right in turn, so each frame takes two floats.
    std::vector<float> stereo(static_cast<std::size_t>(frames) * 2);
    mixer.Mix(stereo);
    std::vector<float> left;
    for (int i = 0; i < frames; ++i) left.push_back(stereo[2 * i]);
    return left;
}

TEST(Mixer, VolumeSetBeforePlayIsHeardAtOnce) {
    Mixer mixer;
    AudioVoice voice;
    mixer.Add(voice);
    voice.SetClip(Constant(0.5f, 1000));
    // With nothing playing yet there is no sound to glide from, so the first frame is already at
    // 0.5 * 0.2 = 0.1.
    voice.SetVolume(0.2f);
    voice.Play();
    const auto out = MixLeft(mixer, 10);
    for (float s : out) EXPECT_FLOAT_EQ(s, 0.1f);
}

TEST(Mixer, VolumeChangeGlidesOverTheRamp) {
    Mixer mixer;
    AudioVoice voice;
    mixer.Add(voice);
    voice.SetClip(Constant(0.5f, 10000));
    voice.Play();
    EXPECT_FLOAT_EQ(MixLeft(mixer, 64).back(), 0.5f);

    voice.SetVolume(0.5f);  // half the full swing: half the ramp
    // The block must outlast the glide so that the level after it can be checked too, and the clip
    // must outlast both.
    const auto out = MixLeft(mixer, 400);
    const int glide = Mixer::kRampFrames / 2;
    // The first frame has already taken one step of the ramp, 1/kRampFrames of full volume.
    EXPECT_NEAR(out[0], 0.5f * (1.0f - 1.0f / Mixer::kRampFrames), 1e-6f);
    for (int i = 1; i < glide; ++i) {
        ASSERT_LT(out[i], out[i - 1]) << "frame " << i;
    }
    EXPECT_NEAR(out[glide - 1], 0.25f, 1e-5f);
    for (int i = glide; i < 400; ++i) ASSERT_FLOAT_EQ(out[i], 0.25f) << "frame " << i;
}

TEST(Mixer, LoopingClipWrapsToItsStart) {
    Mixer mixer;
    AudioVoice voice;
    mixer.Add(voice);
    voice.SetClip(Counting(10));
    voice.SetLoop(true);
    voice.Play();
    // One block runs over the end of the clip twice: two full rounds of 10 and then 5 frames,
    // which is the position checked below.
    const auto out = MixLeft(mixer, 25);
    for (int i = 0; i < 25; ++i) EXPECT_FLOAT_EQ(out[i], (i % 10) / 100.0f) << "frame " << i;
    EXPECT_TRUE(voice.IsPlaying());
    EXPECT_EQ(voice.PositionFrames(), 5);
}

// However the blocks fall, a clip that does not loop plays once and then stops.
TEST(Mixer, NonLoopingClipEndsAndStopsPlaying) {
    struct Case {
        int blockFrames;
        int blocks;
    };
    // The clip of 10 ends exactly with the block, in the middle of a long one, one frame into the
    // fourth block with a silent fifth after it, and three frames into the second.
    const Case cases[] = {{10, 1}, {25, 1}, {3, 5}, {7, 2}};
    for (const Case& c : cases) {
        Mixer mixer;
        AudioVoice voice;
        mixer.Add(voice);
        voice.SetClip(Counting(10));
        voice.Play();
        std::vector<float> heard;
        for (int b = 0; b < c.blocks; ++b) {
            for (float s : MixLeft(mixer, c.blockFrames)) heard.push_back(s);
        }
        for (int i = 0; i < static_cast<int>(heard.size()); ++i) {
            EXPECT_FLOAT_EQ(heard[i], i < 10 ? i / 100.0f : 0.0f)
                << "block " << c.blockFrames << ", frame " << i;
        }
        EXPECT_FALSE(voice.IsPlaying()) << "block " << c.blockFrames;
        // The end of the clip puts the position back to the start instead of leaving it at 10.
        EXPECT_EQ(voice.PositionFrames(), 0);
    }
}

// A voice at volume 0 is not mixed, yet moves on through its clip exactly as one heard:
// unmuted, it goes on from where the heard one is; a clip that does not loop still ends.
TEST(Mixer, SilentVoiceMovesOnAsIfHeard) {
    struct Case {
        bool loop;
        int blockFrames;
        int blocks;
    };
    // The looping cases mix 35 and 30 frames of a 10-frame clip, so one stops halfway through a
    // round and the other exactly at a wrap. The others mix 6, 12 and 18 frames: the first does
    // not reach the end, the other two pass it within their last block.
    const Case cases[] = {{true, 7, 5}, {true, 10, 3}, {false, 3, 2}, {false, 4, 3}, {false, 9, 2}};
    for (const Case& c : cases) {
        Mixer heardMixer, silentMixer;
        AudioVoice heard, silent;
        heardMixer.Add(heard);
        silentMixer.Add(silent);
        for (AudioVoice* v : {&heard, &silent}) {
            v->SetClip(Counting(10));
            v->SetLoop(c.loop);
        }
        // Set before Play, so the voice is at 0 from its first frame and no glide is heard.
        silent.SetVolume(0);
        heard.Play();
        silent.Play();
        for (int b = 0; b < c.blocks; ++b) {
            MixLeft(heardMixer, c.blockFrames);
            for (float s : MixLeft(silentMixer, c.blockFrames)) ASSERT_EQ(s, 0.0f);
        }
        EXPECT_EQ(silent.PositionFrames(), heard.PositionFrames()) << c.loop << c.blockFrames;
        EXPECT_EQ(silent.IsPlaying(), heard.IsPlaying()) << c.loop << c.blockFrames;
        EXPECT_EQ(silentMixer.FramesMixed(), heardMixer.FramesMixed());
    }
}

// Played unheard (no sound device), a voice and what fades of it end up exactly where mixing
// would leave them: the next block mixed is the same to the bit, whatever was going on.
TEST(Mixer, PlayedUnheardLeavesEveryVoiceAsMixingWould) {
    struct Case {
        const char* what;
        int clipFrames;
        bool loop;
        float startVolume;
        std::function<void(AudioVoice&)> change;  // after a first heard block
        int blockFrames, blocks;
    };
    const Case cases[] = {
        {"looping at full volume", 50, true, 1, [](AudioVoice&) {}, 100, 3},
        {"gliding down to silence", 500, true, 1, [](AudioVoice& v) { v.SetVolume(0); }, 30, 2},
        {"gliding down, then silent", 500, true, 1, [](AudioVoice& v) { v.SetVolume(0); }, 200, 2},
        {"gliding up from silence", 500, true, 0, [](AudioVoice& v) { v.SetVolume(0.8f); }, 100, 1},
        {"ending while gliding", 120, false, 1, [](AudioVoice& v) { v.SetVolume(0.2f); }, 100, 2},
        {"ending at full volume", 64, false, 1, [](AudioVoice&) {}, 100, 1},
        {"restarted over its own fade", 500, true, 1, [](AudioVoice& v) { v.Play(); }, 50, 2},
        {"stopped, its fade running out", 500, true, 1, [](AudioVoice& v) { v.Stop(); }, 100, 3},
        {"muted all through", 40, true, 0, [](AudioVoice&) {}, 70, 2},
    };
    for (const Case& c : cases) {
        Mixer heardMixer, unheardMixer;
        AudioVoice heard, unheard;
        heardMixer.Add(heard);
        unheardMixer.Add(unheard);
        for (AudioVoice* v : {&heard, &unheard}) {
            v->SetClip(Counting(c.clipFrames));
            v->SetLoop(c.loop);
            v->SetVolume(c.startVolume);
            v->Play();
            c.change(*v);
        }
        MixLeft(heardMixer, 7);
        MixLeft(unheardMixer, 7);
        c.change(heard);
        c.change(unheard);
        for (int b = 0; b < c.blocks; ++b) {
            MixLeft(heardMixer, c.blockFrames);
            // The same number of frames passes on both sides, but here no output is produced. For
            // the 50-frame looping clip that makes 7 + 300 = 307 frames, which must leave both
            // voices at position 7.
            unheardMixer.PlayUnheard(c.blockFrames);
        }
        EXPECT_EQ(unheard.PositionFrames(), heard.PositionFrames()) << c.what;
        EXPECT_EQ(unheard.IsPlaying(), heard.IsPlaying()) << c.what;
        EXPECT_EQ(unheardMixer.FadingCount(), heardMixer.FadingCount()) << c.what;
        EXPECT_EQ(unheardMixer.FramesMixed(), heardMixer.FramesMixed()) << c.what;
        // Compares the floats for equality, with no tolerance, so gains and fades must match as
        // well as positions. A difference that the checks above cannot see would show up in this
        // block.
        EXPECT_EQ(MixLeft(unheardMixer, 300), MixLeft(heardMixer, 300)) << c.what;
    }
}

// Cut off while sounding, a voice fades out over the ramp instead of stopping dead.
TEST(Mixer, StoppedOrRemovedVoiceFadesOutWithoutAPop) {
    enum class Cut { Stop, Remove, Destroy, NewClip };
    for (Cut cut : {Cut::Stop, Cut::Remove, Cut::Destroy, Cut::NewClip}) {
        Mixer mixer;
        // Held by pointer so that one of the cases can destroy the voice while the mixer lives on.
        auto voice = std::make_unique<AudioVoice>();
        mixer.Add(*voice);
        voice->SetClip(Constant(0.5f, 10000));
        voice->SetVolume(0.5f);
        voice->Play();
        // The voice has to be sounding when it is cut, or there would be nothing to fade.
        MixLeft(mixer, 10);
        switch (cut) {
            case Cut::Stop:
                voice->Stop();
                break;
            case Cut::Remove:
                mixer.Remove(*voice);
                break;
            case Cut::Destroy:
                // The fade has to go on after the voice is gone, so it cannot depend on the voice.
                voice.reset();
                break;
            case Cut::NewClip:
                // The old sound fades while the new clip stays unplayed; if it started by itself,
                // its 0.1 would show in the output.
                voice->SetClip(Constant(0.1f, 10));
                break;
        }
        // A scoped enum does not print by itself, so failures name the case by number.
        const int cutNumber = static_cast<int>(cut);
        EXPECT_EQ(mixer.FadingCount(), 1) << cutNumber;
        const auto out = MixLeft(mixer, 200);
        // The gain falls from 0.5 by 1/kRampFrames a frame, which is a factor of 1 - 2/kRampFrames
        // on the level of 0.25.
        EXPECT_NEAR(out[0], 0.25f * (1.0f - 2.0f / Mixer::kRampFrames), 1e-6f) << cutNumber;
        const int fade = Mixer::kRampFrames / 2;  // from half volume
        for (int i = 1; i < fade; ++i) ASSERT_LT(out[i], out[i - 1]) << cutNumber << " " << i;
        for (int i = fade; i < 200; ++i) ASSERT_NEAR(out[i], 0.0f, 1e-6f) << cutNumber << " " << i;
        EXPECT_EQ(mixer.FadingCount(), 0) << cutNumber;
    }
}

TEST(Mixer, RestartFadesTheOldSoundUnderTheNew) {
    Mixer mixer;
    AudioVoice voice;
    mixer.Add(voice);
    voice.SetClip(Counting(100));
    voice.Play();
    // Leaves the old sound at frame 50, so its next samples are 0.50 and 0.51, while the restarted
    // one gives 0.00 and 0.01.
    MixLeft(mixer, 50);
    voice.Play();
    const auto out = MixLeft(mixer, 2);
    // The new sound is at full volume at once; only the old one is scaled down, one ramp step a
    // frame. The sums stay below 0.75, where soft clipping changes nothing.
    EXPECT_FLOAT_EQ(out[0], 0.0f + 0.50f * (1.0f - 1.0f / Mixer::kRampFrames));
    EXPECT_FLOAT_EQ(out[1], 0.01f + 0.51f * (1.0f - 2.0f / Mixer::kRampFrames));
    EXPECT_EQ(voice.PositionFrames(), 2);
}

TEST(Mixer, StereoClipKeepsItsSidesAndMonoPlaysOnBoth) {
    Mixer mixer;
    AudioVoice stereo, mono;
    mixer.Add(stereo);
    mixer.Add(mono);
    // One frame with its two sides interleaved. With the mono 0.05 added to both, the sides come
    // to 0.15 and -0.15.
    stereo.SetClip(std::make_shared<AudioClip>("stereo", 2, std::vector<float>{0.1f, -0.2f}));
    mono.SetClip(Constant(0.05f, 1));
    stereo.Play();
    mono.Play();
    float out[2];
    mixer.Mix(std::span<float>(out, 2));
    EXPECT_FLOAT_EQ(out[0], 0.15f);
    EXPECT_FLOAT_EQ(out[1], -0.15f);
}

TEST(Mixer, SoftClipLeavesQuietSoundsAndBoundsLoudOnes) {
    // Up to and including the knee at 0.75 the value must come back unchanged, hence the exact
    // comparison.
    for (float x : {0.0f, 0.3f, -0.5f, 0.75f, -0.75f}) EXPECT_EQ(Mixer::SoftClip(x), x) << x;
    for (float x : {0.8f, 1.0f, 1.5f, 4.0f, 1e6f}) {
        EXPECT_GT(Mixer::SoftClip(x), 0.75f) << x;
        EXPECT_LT(Mixer::SoftClip(x), 1.0f) << x;
        EXPECT_EQ(Mixer::SoftClip(-x), -Mixer::SoftClip(x)) << x;
    }
    // Rising, and without a step at the knee.
    float previous = Mixer::SoftClip(0.0f);
    for (int i = 1; i <= 4000; ++i) {
        const float x = i / 1000.0f;
        const float y = Mixer::SoftClip(x);
        // Not strictly rising, because far above the knee neighbouring results may round to the
        // same float.
        ASSERT_GE(y, previous) << x;
        // The input moves by 0.001 a step, so this holds the slope to about 1, with a little room
        // for rounding. A jump at the knee would exceed it.
        ASSERT_LE(y - previous, 0.0011f) << x;
        previous = y;
    }
}

TEST(Mixer, LoudVoicesTogetherNeverWrapInSixteenBits) {
    Mixer mixer;
    AudioVoice a, b, c;
    for (AudioVoice* v : {&a, &b, &c}) {
        mixer.Add(*v);
        v->SetClip(Constant(0.9f, 100));
        v->Play();
    }
    // 200 samples are 100 stereo frames, the full length of the clips. A longer buffer would end
    // in silence and fail the lower bound.
    std::vector<std::int16_t> out(200);
    mixer.Mix(out);
    for (std::int16_t s : out) {
        // The voices sum to 2.7, far beyond full scale. Wrapped to sixteen bits that would come
        // out near 22900, so the lower bound catches it.
        EXPECT_GT(s, 32000);
        EXPECT_LE(s, 32767);
    }
}

TEST(Mixer, DestroyedVoiceLeavesAndMixerGoingFirstLetsGo) {
    Mixer mixer;
    {
        AudioVoice voice;
        mixer.Add(voice);
        EXPECT_EQ(mixer.VoiceCount(), 1);
        EXPECT_EQ(voice.GetMixer(), &mixer);
    }
    EXPECT_EQ(mixer.VoiceCount(), 0);

    AudioVoice survivor;
    {
        Mixer shortLived;
        shortLived.Add(survivor);
        Mixer other;
        // A voice belongs to one mixer at a time: adding it to a second takes it out of the first.
        other.Add(survivor);  // taken from the first
        EXPECT_EQ(shortLived.VoiceCount(), 0);
        EXPECT_EQ(other.VoiceCount(), 1);
    }
    // Both mixers are gone while the voice lives on, so the mixer must clear the voice's pointer
    // when it goes.
    EXPECT_EQ(survivor.GetMixer(), nullptr);
    survivor.SetClip(Constant(0.5f, 10));
    survivor.Play();  // no mixer: nothing to crash into
    EXPECT_TRUE(survivor.IsPlaying());
}

TEST(AudioVoice, BadValuesAreWarnedAboutAndMadeSafe) {
    eng::LogCapture log;
    AudioVoice voice;
    voice.SetVolume(1.5f);
    EXPECT_FLOAT_EQ(voice.Volume(), 1.0f);
    voice.SetVolume(-2.0f);
    EXPECT_FLOAT_EQ(voice.Volume(), 0.0f);
    voice.SetVolume(0.4f);
    // NaN has no nearest valid volume, so the last good one is kept, whereas values out of range
    // are moved to the nearer end.
    voice.SetVolume(std::nanf(""));
    EXPECT_FLOAT_EQ(voice.Volume(), 0.4f);
    voice.Play();
    EXPECT_FALSE(voice.IsPlaying());
    // Three bad volumes and a Play without a clip; the valid 0.4 adds no warning.
    EXPECT_EQ(log.Warnings(), 4);
    EXPECT_TRUE(log.Contains("1.5"));
    EXPECT_TRUE(log.Contains("no clip"));
}

TEST(AudioClip, DamagedSamplesAreRepairedWithAWarning) {
    eng::LogCapture log;
    // Three samples make one whole stereo frame, and the sample left over does not count as a
    // frame.
    const AudioClip odd("odd", 2, {0.1f, 0.2f, 0.3f});
    EXPECT_EQ(odd.Frames(), 1);
    // An unsupported channel count falls back to mono, so each sample becomes a frame of its own.
    const AudioClip three("three", 3, {0.1f, 0.2f, 0.3f});
    EXPECT_EQ(three.Channels(), 1);
    EXPECT_EQ(three.Frames(), 3);
    const AudioClip broken("broken", 1, {0.5f, std::nanf(""), INFINITY});
    EXPECT_EQ(broken.Left(1), 0.0f);
    EXPECT_EQ(broken.Left(2), 0.0f);
    EXPECT_EQ(broken.Left(0), 0.5f);
    // Three damaged clips give three warnings in all, though the last one holds two bad samples.
    EXPECT_EQ(log.Warnings(), 3);
    EXPECT_TRUE(log.Contains("'broken'"));
    EXPECT_DOUBLE_EQ(AudioClip("second", 1, std::vector<float>(48000)).LengthSeconds(), 1.0);
}

}  // namespace
