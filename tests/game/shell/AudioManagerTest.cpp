/*
 * Checks sound volumes and click playback by running built scenes in a world, one 1/60 s frame at
 * a time. Sliders set the volume of two audio sources; the value also ends up in a holder object
 * that outlives scene loads and in preferences that outlive the program, and the tests follow a
 * chosen volume along both ways. Scene loads and input take effect during Frame, so checks on them
 * come after one. The last suite swaps in an audio backend that measures the mixed samples, which
 * catches a wrong volume that lasts only a few milliseconds.
 */
#include "game/shell/AudioManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "content/scenes/SoundController.h"
#include "content/scenes/Ui.h"
#include "content/sounds/Sounds.h"
#include "content/sounds/Synth.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Slider.h"
#include "game/shell/NeverDestroyData.h"

namespace Paint {
namespace {

constexpr float kDt = 1.0f / 60;
constexpr int kFirstScene = 0;  // has the cross-scene data holder, like the menu
constexpr int kOtherScene = 1;

// Two scenes with a sound controller each; the first also brings the holder. The sources
// are authored at a low volume, so the controller's full volume shows.
class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto scene = [](bool withHolder) {
            return [withHolder](eng::World& w) {
                // The volumes below are set between BeginBuild and EndBuild, so they are in place
                // as authored values before the controller's own start-up runs. Set after
                // EndBuild, they would overwrite what the controller had chosen.
                w.BeginBuild();
                if (withHolder) w.CreateObject("NeverDestroyData").AddComponent<NeverDestroyData>();
                Content::Ui::MakeCamera(w);
                auto built =
                    Content::BuildSoundController(w, Content::Ui::MakeCanvas(w), {580, 300});
                built.manager->Sound_AudioSource->SetVolume(0.2f);
                built.manager->Sfx_AudioSource->SetVolume(0.2f);
                w.EndBuild();
            };
        };
        // The tune made, as the game's first frames make it: the sources play it from the start.
        Content::Sounds::BackgroundTune();
        world.RegisterScene(kFirstScene, "first", scene(true));
        world.RegisterScene(kOtherScene, "other", scene(false));
        world.LoadSceneNow(kFirstScene);
        world.Frame(kDt);
    }
    void Load(int scene) {
        // A failed ASSERT in a helper leaves the helper and not the calling test, so after a
        // refused load the caller still goes on to its own checks.
        ASSERT_TRUE(world.LoadScene(scene));
        world.Frame(kDt);  // the load happens at the end of this frame
        world.Frame(kDt);  // the new scene's start hooks
        ASSERT_EQ(world.CurrentScene(), scene);
    }
    // These accessors search the world on each call, so after a scene load they give the new
    // scene's objects. A reference kept from before Load would still point at the old scene's.
    // They dereference the result at once, so the object must exist.
    AudioManager& Manager() { return *world.FindSingle<AudioManager>(); }
    eng::AudioSource& Sound() { return *Manager().Sound_AudioSource; }
    eng::AudioSource& Sfx() { return *Manager().Sfx_AudioSource; }
    NeverDestroyData& Holder() { return *world.FindSingle<NeverDestroyData>(); }

    eng::World world;
};

TEST_F(AudioManagerTest, TheFirstSceneStartsBothSourcesAtFullVolume) {
    EXPECT_EQ(Manager().Data_Travler.Get(), &Holder());
    EXPECT_FLOAT_EQ(Sound().Volume(), 1);
    EXPECT_FLOAT_EQ(Sfx().Volume(), 1);
    EXPECT_TRUE(Sound().IsPlaying()) << "the tune plays on awake";
    EXPECT_TRUE(Sound().Loop());
    EXPECT_FALSE(Sfx().IsPlaying()) << "no click before anything is pressed";
    EXPECT_FLOAT_EQ(Manager().Sound_Slider->Value(), 1);
    EXPECT_FLOAT_EQ(Manager().Sfx_Slider->Value(), 1);
}

struct VolumeCase {
    const char* name;
    bool effects;       // the effects slider rather than the sound slider
    float moved;        // where the child puts the slider
    float inNextScene;  // the source's volume when the next scene starts
};
// GoogleTest finds this by argument type and prints the case name in failure messages in place of
// the raw bytes of the struct.
void PrintTo(const VolumeCase& c, std::ostream* os) {
    *os << c.name;
}

class VolumeAcrossScenes : public AudioManagerTest,
                           public ::testing::WithParamInterface<VolumeCase> {
protected:
    eng::Slider& SliderOf(bool effects) {
        return effects ? *Manager().Sfx_Slider : *Manager().Sound_Slider;
    }
    eng::AudioSource& SourceOf(bool effects) { return effects ? Sfx() : Sound(); }
    eng::AudioSource& OtherSource(bool effects) { return effects ? Sound() : Sfx(); }
    // Reads the holder's copy of the volume, which is separate from the volume of the source
    // itself. A test can so tell a slider that changed the sound from one that also recorded the
    // choice.
    float Stored(bool effects) { return effects ? Holder()._Sfx_Volume : Holder()._SoundValue; }
};

TEST_P(VolumeAcrossScenes, TheChosenVolumeAppliesAtOnceAndInEveryLaterScene) {
    const VolumeCase& c = GetParam();
    SliderOf(c.effects).SetValue(c.moved);
    EXPECT_FLOAT_EQ(SourceOf(c.effects).Volume(), c.moved) << "at once";
    EXPECT_FLOAT_EQ(OtherSource(c.effects).Volume(), 1) << "the other source is left alone";
    EXPECT_FLOAT_EQ(Stored(c.effects), c.moved);

    // The order matters: the first load enters a scene that builds no holder, the second enters
    // the one that builds its own while the old holder is still alive, and the third shows that
    // the value also survived that meeting.
    for (int scene : {kOtherScene, kFirstScene, kOtherScene}) {
        Load(scene);
        EXPECT_FLOAT_EQ(SourceOf(c.effects).Volume(), c.inNextScene) << "scene " << scene;
        EXPECT_FLOAT_EQ(OtherSource(c.effects).Volume(), 1) << "scene " << scene;
        EXPECT_FLOAT_EQ(SliderOf(c.effects).Value(), c.inNextScene)
            << "the slider shows the volume in force";
        EXPECT_FLOAT_EQ(SliderOf(!c.effects).Value(), 1) << "scene " << scene;
    }
    // The first scene has been built twice by now, each time with a holder, yet one may remain.
    // With two, the manager could read the volume from the fresh one and lose the child's choice.
    ASSERT_EQ(world.FindAll<NeverDestroyData>(true).size(), 1u);

    // The first movement after a scene change sets the volume to the slider's new value.
    SliderOf(c.effects).SetValue(0.6f);
    EXPECT_FLOAT_EQ(SourceOf(c.effects).Volume(), 0.6f);
    EXPECT_FLOAT_EQ(Stored(c.effects), 0.6f);
}

INSTANTIATE_TEST_SUITE_P(Sliders, VolumeAcrossScenes,
                         ::testing::Values(VolumeCase{"SoundToAThird", false, 0.3f, 0.3f},
                                           VolumeCase{"EffectsToAThird", true, 0.3f, 0.3f},
                                           // A chosen 0 stays 0 in every later scene.
                                           VolumeCase{"SoundToSilence", false, 0, 0},
                                           VolumeCase{"EffectsToSilence", true, 0, 0},
                                           VolumeCase{"SoundAlmostSilent", false, 0.01f, 0.01f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioManagerTest, ButtonClickLeavesBothSourcesAsTheyAre) {
    Manager().Sound_Slider->SetValue(0.4f);
    Manager().Sfx_Slider->SetValue(0.7f);
    // Looping and playing are set by hand to give the source a state that a click handler
    // restarting or reconfiguring it would disturb. The checks after the frame then show that
    // Button_Click changed neither volumes, clips, loop flag nor the holder's values.
    Sfx().SetLoop(true);
    Sfx().Play();
    Manager().Button_Click();
    world.Frame(kDt);
    EXPECT_FLOAT_EQ(Sound().Volume(), 0.4f);
    EXPECT_FLOAT_EQ(Sfx().Volume(), 0.7f);
    EXPECT_TRUE(Sound().IsPlaying());
    EXPECT_TRUE(Sfx().IsPlaying());
    EXPECT_TRUE(Sfx().Loop());
    EXPECT_EQ(Sound().Clip(), Content::Sounds::BackgroundTune());
    EXPECT_EQ(Sfx().Clip(), Content::Sounds::ButtonClick());
    EXPECT_FLOAT_EQ(Holder()._SoundValue, 0.4f);
    EXPECT_FLOAT_EQ(Holder()._Sfx_Volume, 0.7f);
}

TEST_F(AudioManagerTest, PlayAudioSoundPlaysTheClickOnceAndEndsWhenTheSoundSourcePlays) {
    // The sequence waits until the sound source plays, and the tune starts on awake, so it has to
    // be stopped to make the wait visible. The jingle and the loop flag are deliberately the wrong
    // state, which the sequence must replace with the click, played once.
    Sound().Stop();
    Sfx().SetClip(Content::Sounds::VictoryJingle());
    Sfx().SetLoop(true);
    Manager().StartSequence(Manager().Play_AudioSound());
    EXPECT_EQ(Sfx().Clip(), Manager()._ButtonClick_Mp3) << "the first step runs at once";
    EXPECT_FALSE(Sfx().Loop());
    EXPECT_TRUE(Sfx().IsPlaying());
    EXPECT_EQ(Manager().RunningSequences(), 1);

    for (int i = 0; i < 12; ++i) world.Frame(kDt);  // 0.2 s: the 50 ms click is over
    EXPECT_FALSE(Sfx().IsPlaying()) << "a click that does not loop ends";
    EXPECT_EQ(Manager().RunningSequences(), 1) << "still waiting for the sound source";

    // Starting the source does not end the sequence by itself; the waiting step looks again when
    // the next frame runs, hence the Frame before the count is checked.
    Sound().Play();
    world.Frame(kDt);
    EXPECT_EQ(Manager().RunningSequences(), 0);
}

TEST_F(AudioManagerTest, PlayAudioSoundEndsWithinAFrameWhileTheTuneIsPlaying) {
    // The counterpart of the test before: the condition the sequence waits for already holds, so
    // one frame is enough to finish it, while the click has still been started.
    ASSERT_TRUE(Sound().IsPlaying());
    Manager().StartSequence(Manager().Play_AudioSound());
    EXPECT_TRUE(Sfx().IsPlaying());
    world.Frame(kDt);
    EXPECT_EQ(Manager().RunningSequences(), 0);
}

// Two parts answering one touch in the same frame make one sound, the first one's.
TEST_F(AudioManagerTest, OneTouchMakesOneSoundEvenWhenTwoPartsAnswerIt) {
    world.GetInput().PointerDown({10, 10});
    world.Frame(kDt);
    // No frame runs between these two calls, so both answer the same press. The first is granted
    // and picks the clip; the second returns false and leaves that clip in place, so the count
    // stays at 1.
    EXPECT_TRUE(Manager().PlayTouch(TouchKind::Fill));
    EXPECT_FALSE(Manager().PlayTouch(TouchKind::Button));
    EXPECT_EQ(Sfx().Clip(), Manager().TouchPop);
    EXPECT_EQ(Manager().TouchSoundCount(), 1);
    world.GetInput().PointerUp({10, 10});
    world.Frame(kDt);
    EXPECT_TRUE(Manager().PlayTouch(TouchKind::Button)) << "the lift is a touch of its own";
    EXPECT_EQ(Sfx().Clip(), Manager()._ButtonClick_Mp3);
    // This frame brings no new press or lift, so the request is refused even though no other sound
    // was granted in it. The total stays at 2: one for the press, one for the lift.
    world.Frame(kDt);
    EXPECT_FALSE(Manager().PlayTouch(TouchKind::Swatch)) << "no finger landed or lifted";
    EXPECT_EQ(Manager().TouchSoundCount(), 2);
}

TEST(AudioManagerParts, MissingPartsAreNamedOnceAndNothingBreaks) {
    eng::World world;
    eng::LogCapture log;
    world.BeginBuild();
    auto& manager = world.CreateObject("Lonely").AddComponent<AudioManager>();
    world.EndBuild();
    world.Frame(kDt);
    // Six names with one message each account for the six warnings expected at the end, so that
    // later total also proves that nothing unlisted was reported.
    for (const char* field : {"Sound_AudioSource", "_ButtonClick_Mp3", "Sound_Slider", "Sfx_Slider",
                              "Sfx_AudioSource", "NeverDestroyData"}) {
        EXPECT_EQ(log.Count(field), 1) << field;
    }
    EXPECT_TRUE(log.Contains("'Lonely'"));
    // These entry points are called with all their parts absent. They must return without touching
    // a null source or slider, and without repeating the warnings, since they can run at each
    // press or slider move.
    manager.soundValue();
    manager.SFXValue();
    manager.Button_Click();
    manager.StartSequence(manager.Play_AudioSound());
    world.Frame(kDt);
    EXPECT_EQ(log.Warnings(), 6) << "nothing more is said after the start";
}

TEST(AudioManagerParts, WithoutAHolderTheSlidersStillSetTheVolume) {
    eng::World world;
    eng::LogCapture log;
    world.BeginBuild();
    Content::Ui::MakeCamera(world);
    auto built = Content::BuildSoundController(world, Content::Ui::MakeCanvas(world), {0, 0});
    world.EndBuild();
    world.Frame(kDt);
    EXPECT_TRUE(log.Contains("found no NeverDestroyData"));
    // With no holder there is nowhere to carry the value to the next scene, but the slider must
    // still reach its source. The effects source stays at the full volume it got at the start.
    built.manager->Sound_Slider->SetValue(0.5f);
    EXPECT_FLOAT_EQ(built.manager->Sound_AudioSource->Volume(), 0.5f);
    EXPECT_FLOAT_EQ(built.manager->Sfx_AudioSource->Volume(), 1);
}

}  // namespace
}  // namespace Paint

namespace Paint {
namespace {

// A chosen volume outlives the program: a second run on the same preferences starts with it.
TEST(AudioManagerRestart, AChosenSilenceHoldsAfterARestart) {
    const auto prefs = std::make_shared<eng::Prefs>(::testing::TempDir() + "audio_restart.txt");
    // Each run has a world of its own that is destroyed when the lambda returns, but the
    // preferences object lives on outside it. The file is read again while that object still
    // exists, so the values must be written without waiting for its destructor.
    auto run = [&prefs](const std::function<void(AudioManager&)>& play) {
        eng::World world(prefs);
        world.BeginBuild();
        world.CreateObject("NeverDestroyData").AddComponent<NeverDestroyData>();
        Content::Ui::MakeCamera(world);
        auto built = Content::BuildSoundController(world, Content::Ui::MakeCanvas(world), {0, 0});
        world.EndBuild();
        world.Frame(kDt);
        play(*built.manager);
    };
    run([](AudioManager& m) {
        m.Sound_Slider->SetValue(0);
        m.Sfx_Slider->SetValue(0.35f);
    });
    // A fresh read of the same file, as a restarted program would make.
    const auto reread = std::make_shared<eng::Prefs>(prefs->File());
    // This world has no holder, so the volumes can only come from the preferences. No frame is run
    // before the checks either: the values must be in force once EndBuild returns, or the tune
    // would begin at another volume.
    eng::World world(reread);
    world.BeginBuild();
    Content::Ui::MakeCamera(world);
    auto built = Content::BuildSoundController(world, Content::Ui::MakeCanvas(world), {0, 0});
    world.EndBuild();
    EXPECT_FLOAT_EQ(built.manager->Sound_AudioSource->Volume(), 0) << "before the first frame";
    EXPECT_FLOAT_EQ(built.manager->Sound_Slider->Value(), 0);
    EXPECT_FLOAT_EQ(built.manager->Sfx_AudioSource->Volume(), 0.35f);
    EXPECT_FLOAT_EQ(built.manager->Sfx_Slider->Value(), 0.35f);
    std::filesystem::remove(prefs->File());
}

// Stored values are whole thousandths: 250 gives 0.25 and 1000 gives 1. Outside 0 to 1000 the
// result is clamped, so 4000 becomes 1 and -7 becomes 0, each with one warning.
struct StoredCase {
    const char* name;
    int stored;  // thousandths, as the preferences file holds them
    float volume;
    int warnings;
};
void PrintTo(const StoredCase& c, std::ostream* os) {
    *os << c.name;
}

class StoredVolume : public ::testing::TestWithParam<StoredCase> {};

TEST_P(StoredVolume, IsUsedWithinRangeAndClampedWithOneWarningOutside) {
    const StoredCase& c = GetParam();
    auto prefs = std::make_shared<eng::Prefs>();
    // The value has to be stored before the world is built, since the controller takes its
    // starting volume while the scene is being set up.
    prefs->SetInt(AudioManager::kSoundVolumePref, c.stored);
    eng::LogCapture log;
    eng::World world(prefs);
    world.BeginBuild();
    world.CreateObject("NeverDestroyData").AddComponent<NeverDestroyData>();
    Content::Ui::MakeCamera(world);
    auto built = Content::BuildSoundController(world, Content::Ui::MakeCanvas(world), {0, 0});
    world.EndBuild();
    world.Frame(kDt);
    EXPECT_FLOAT_EQ(built.manager->Sound_AudioSource->Volume(), c.volume);
    EXPECT_FLOAT_EQ(built.manager->Sound_Slider->Value(), c.volume);
    EXPECT_EQ(log.Warnings(), c.warnings);
    // The warning must quote the number as it was stored, such as 4000, and not the clamped
    // volume, so that the bad entry can be found in the preferences.
    if (c.warnings) {
        EXPECT_TRUE(log.Contains(std::to_string(c.stored)));
    }
}

INSTANTIATE_TEST_SUITE_P(Preferences, StoredVolume,
                         ::testing::Values(StoredCase{"Silent", 0, 0, 0},
                                           StoredCase{"Quarter", 250, 0.25f, 0},
                                           StoredCase{"Full", 1000, 1, 0},
                                           StoredCase{"TooLoud", 4000, 1, 1},
                                           StoredCase{"BelowSilence", -7, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Where the mixed sound goes in these tests: nowhere, but the loudest sample is kept.
class PeakMeter final : public eng::AudioBackend {
public:
    // The peak belongs to the test and is reached through a pointer, so the test can read and
    // reset it after the audio system has taken ownership of the meter.
    explicit PeakMeter(float* peak) : peak_(peak) {}
    bool Start(eng::Mixer& mixer) override {
        mixer_ = &mixer;
        return true;
    }
    // Mixes as many whole sample frames as the elapsed time covers and carries the fraction over.
    // If a call amounts to 367.5 frames, 367 are mixed and 0.5 is kept, so the next equal call
    // mixes 368 and no time is lost. The block holds two floats per frame, one for each channel,
    // hence the doubling and halving. Start must have run first, as it supplies the mixer.
    void Pump(double seconds) override {
        pending_ += seconds * eng::Mixer::kSampleRate;
        std::vector<float> block(2 * static_cast<std::size_t>(pending_));
        pending_ -= static_cast<double>(block.size() / 2);
        mixer_->Mix(std::span<float>(block));
        for (float s : block) *peak_ = std::max(*peak_, std::fabs(s));
    }
    std::string_view Name() const override { return "peak meter"; }

private:
    eng::Mixer* mixer_ = nullptr;
    float* peak_;
    double pending_ = 0;
};

// With the music and the effects turned down, nothing that leaves the mixer in the first
// 100 ms of a scene is louder than the chosen volume allows.
class FirstSamplesOfAScene : public AudioManagerTest, public ::testing::WithParamInterface<float> {
protected:
    void SetUp() override {
        // The measuring audio system must be in the world before the base SetUp loads the first
        // scene, so that the sources built there play through it.
        world.SetService(std::make_shared<eng::AudioSystem>(std::make_unique<PeakMeter>(&peak)));
        AudioManagerTest::SetUp();
    }
    float peak = 0;
};

TEST_P(FirstSamplesOfAScene, AreNeverLouderThanTheChosenVolume) {
    const float chosen = GetParam();
    Manager().Sound_Slider->SetValue(chosen);
    Manager().Sfx_Slider->SetValue(chosen);
    // The tune's own first 200 ms at the chosen volume is as loud as the new scene may be.
    const auto start = Content::Sounds::BackgroundTune()->Samples().first(
        static_cast<std::size_t>(Content::Sounds::SamplesFor(0.2)));
    // The limit scales the tune's own peak by the chosen volume. It looks at the first 200 ms
    // while the new scene is heard for at most 7 frames, about 117 ms, so the window covers
    // whatever can have been played.
    const float allowed = chosen * Content::Sounds::Peak(start);
    for (int scene : {kOtherScene, kFirstScene}) {
        Sound().Stop();  // the old scene's tune fades out first, so only the new one is heard
        for (int i = 0; i < 3; ++i) world.Frame(kDt);
        // Reset after the old tune has faded and before the load, so the maximum covers the new
        // scene from its very first block.
        peak = 0;
        ASSERT_TRUE(world.LoadScene(scene));
        for (int i = 0; i < 7; ++i) world.Frame(kDt);  // the load, then more than 100 ms
        ASSERT_EQ(world.CurrentScene(), scene);
        ASSERT_TRUE(Sound().IsPlaying());
        EXPECT_LE(peak, allowed + 1e-5f) << "scene " << scene;
        // At volume 0 the limit is 0 and silence is the right result, so a lower bound would fail.
        // For the other volumes it rules out passing merely because nothing was played.
        if (chosen > 0) {
            EXPECT_GT(peak, allowed * 0.5f) << "the tune is heard";
        }
    }
}

// The volumes lie below the 0.2 at which the scene's sources are authored. At 0.1, a single block
// mixed at the authored volume would be about twice as loud as allowed.
INSTANTIATE_TEST_SUITE_P(Volumes, FirstSamplesOfAScene, ::testing::Values(0.0f, 0.05f, 0.1f));

}  // namespace
}  // namespace Paint
