#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "content/sounds/Sounds.h"
#include "content/sounds/Synth.h"
#include "engine/audio/WavWriter.h"

namespace {

using Content::Sounds::Peak;

struct SoundCase {
    const char* name;
    eng::AudioClipPtr (*cached)();
    eng::AudioClipPtr (*make)();
    double shortest, longest;  // seconds
    float quietest, loudest;   // peak
    float largestStep;         // from one sample to the next; a click would jump further
};

const SoundCase kSounds[] = {
    {"background_tune", Content::Sounds::BackgroundTune, Content::Sounds::MakeBackgroundTune, 8.0,
     16.0, 0.2f, 0.5f, 0.06f},
    {"button_click", Content::Sounds::ButtonClick, Content::Sounds::MakeButtonClick, 0.04, 0.07,
     0.2f, 0.5f, 0.08f},
    {"victory_jingle", Content::Sounds::VictoryJingle, Content::Sounds::MakeVictoryJingle, 1.3, 1.7,
     0.2f, 0.5f, 0.15f},
    {"not_this_one", Content::Sounds::NotThisOne, Content::Sounds::MakeNotThisOne, 0.2, 0.35, 0.2f,
     0.35f, 0.05f},
    {"touch_pop", Content::Sounds::TouchPop, Content::Sounds::MakeTouchPop, 0.05, 0.1, 0.2f, 0.4f,
     0.08f},
    {"stroke_start", Content::Sounds::StrokeStart, Content::Sounds::MakeStrokeStart, 0.1, 0.25,
     0.1f, 0.25f, 0.05f},
    {"kept_sparkle", Content::Sounds::KeptSparkle, Content::Sounds::MakeKeptSparkle, 0.4, 0.6, 0.2f,
     0.4f, 0.15f},
};

// The biggest change from one sample to the next inside the clip.
float LargestStep(std::span<const float> s) {
    float largest = 0.0f;
    for (std::size_t i = 1; i < s.size(); ++i)
        largest = std::max(largest, std::fabs(s[i] - s[i - 1]));
    return largest;
}

TEST(Sounds, LengthAndLoudnessAreWithinBounds) {
    for (const SoundCase& c : kSounds) {
        const eng::AudioClipPtr clip = c.cached();
        ASSERT_NE(clip, nullptr) << c.name;
        EXPECT_EQ(clip->Channels(), 1) << c.name;
        EXPECT_GE(clip->LengthSeconds(), c.shortest) << c.name;
        EXPECT_LE(clip->LengthSeconds(), c.longest) << c.name;
        const float peak = Peak(clip->Samples());
        EXPECT_GE(peak, c.quietest) << c.name;
        EXPECT_LE(peak, c.loudest) << c.name;
    }
}

TEST(Sounds, AreTheSameEveryTimeAndBuiltOnce) {
    for (const SoundCase& c : kSounds) {
        const auto first = c.make();
        const auto second = c.make();
        ASSERT_EQ(first->Frames(), second->Frames()) << c.name;
        EXPECT_TRUE(std::ranges::equal(first->Samples(), second->Samples())) << c.name;
        EXPECT_TRUE(std::ranges::equal(first->Samples(), c.cached()->Samples())) << c.name;
        EXPECT_EQ(c.cached(), c.cached()) << c.name;
    }
}

TEST(Sounds, ASoundMadeInPiecesIsTheSoundMadeAtOnce) {
    struct Case {
        const char* name;
        eng::AudioClipPtr (*atOnce)();
        Content::Sounds::ClipInPieces (*inPieces)();
        std::vector<int> pieces;
    };
    const Case cases[] = {
        {"victory jingle", Content::Sounds::MakeVictoryJingle,
         Content::Sounds::VictoryJingleInPieces, {4800, 7001}},
        // A loop: its notes past the end ring on from the start, across the pieces.
        {"background tune", Content::Sounds::MakeBackgroundTune,
         Content::Sounds::BackgroundTuneInPieces, {12000, 33333}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const eng::AudioClipPtr atOnce = c.atOnce();
        for (int piece : c.pieces) {
            SCOPED_TRACE(piece);
            Content::Sounds::ClipInPieces pieces = c.inPieces();
            int calls = 1;
            while (pieces.MakeMore(piece)) ++calls;
            EXPECT_EQ(calls, static_cast<int>((atOnce->Frames() + piece - 1) / piece));
            EXPECT_TRUE(pieces.Made());
            EXPECT_FALSE(pieces.MakeMore(piece));
            EXPECT_EQ(pieces.Clip()->Name(), atOnce->Name());
            EXPECT_TRUE(std::ranges::equal(pieces.Clip()->Samples(), atOnce->Samples()));
        }
        Content::Sounds::ClipInPieces begun = c.inPieces();  // cut short, the clip finishes it
        EXPECT_TRUE(begun.MakeMore(1000));
        EXPECT_FALSE(begun.Made());
        EXPECT_TRUE(std::ranges::equal(begun.Clip()->Samples(), atOnce->Samples()));
    }
}

// No click anywhere: a sample never jumps far from the one before, and a one-shot sound
// starts and ends at silence.
TEST(Sounds, StartAndEndSoftly) {
    for (const SoundCase& c : kSounds) {
        const auto samples = c.cached()->Samples();
        EXPECT_LT(LargestStep(samples), c.largestStep) << c.name;
    }
    for (const auto& clip : {Content::Sounds::ButtonClick(), Content::Sounds::VictoryJingle(),
                             Content::Sounds::NotThisOne(), Content::Sounds::TouchPop(),
                             Content::Sounds::StrokeStart(), Content::Sounds::KeptSparkle()}) {
        const auto s = clip->Samples();
        EXPECT_LT(std::fabs(s.front()), 0.01f) << clip->Name();
        EXPECT_LT(std::fabs(s.back()), 0.01f) << clip->Name();
    }
}

// Played round and round, the end of the tune runs into its start like the samples around
// it: no jump, no kink, nothing cut off at the end. Compared with the 10 ms either side, where
// the same notes are sounding, so a note cut short shows whatever its phase.
TEST(Sounds, BackgroundTuneLoopsWithoutASeam) {
    const auto s = Content::Sounds::BackgroundTune()->Samples();
    const std::size_t n = s.size(), window = 480;
    auto at = [&](std::size_t i) { return s[i % n]; };  // the tune as it loops
    auto stepAt = [&](std::size_t i) { return std::fabs(at(i) - at(i - 1)); };
    auto bendAt = [&](std::size_t i) { return std::fabs(at(i) - 2 * at(i - 1) + at(i - 2)); };
    float step = 0.0f, bend = 0.0f;
    for (std::size_t i = n - window; i < n + window; ++i) {
        // Leave out the differences that reach across the seam.
        if (i != n) step = std::max(step, stepAt(i));
        if (i != n && i != n + 1) bend = std::max(bend, bendAt(i));
    }
    EXPECT_LE(stepAt(n), step) << "end " << s.back() << ", start " << s.front();
    EXPECT_LE(bendAt(n), bend);
    EXPECT_LE(bendAt(n + 1), bend);
}

// Leaves the sounds in the build folder (sounds/*.wav) for a person to listen to.
TEST(Sounds, WriteToWavFilesForListening) {
    std::filesystem::create_directories("sounds");
    for (const SoundCase& c : kSounds) {
        const std::string path = std::string("sounds/") + c.name + ".wav";
        ASSERT_TRUE(eng::WriteWavFile(*c.cached(), path)) << path;
        EXPECT_EQ(std::filesystem::file_size(path), 44 + 2 * c.cached()->Samples().size());
    }
}

}  // namespace
