// The first scene's tune is made a stretch a frame and starts once it is all made.

#include "content/scenes/TuneWhenMade.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace Content {
namespace {

constexpr float kDt = 1.0f / 60;

// Half a second of two notes: two frames' worth of samples and a bit.
Sounds::Score ShortTune() {
    // The score keeps the address of this timbre, not a copy, so the timbre has to be static to
    // outlive the function's return.
    static const Sounds::Timbre soft{{{1.0, 1.0, 0.0}}, 0.02, 0.05};
    return {"short tune",
            0.5,
            {{{0.0, 0.3, Sounds::NoteHz(72), 0.5}, &soft}, {{0.2, 0.4, Sounds::NoteHz(76), 0.5}, &soft}},
            true,
            0.4f};
}

TEST(TuneWhenMade, TheTuneStartsOnItsSourceOnceItIsAllMade) {
    for (bool playOnAwake : {true, false}) {
        SCOPED_TRACE(playOnAwake);
        eng::World world;
        Sounds::ClipInPieces tune(ShortTune());
        world.BeginBuild();
        eng::Object& holder = world.CreateObject("Music");
        auto& source = holder.AddComponent<eng::AudioSource>();
        source.SetLoop(true);
        source.playOnAwake = playOnAwake;
        auto& maker = holder.AddComponent<TuneWhenMade>();
        maker.source = &source;
        maker.tune = &tune;
        world.EndBuild();
        // The division rounds up, since a last, part-filled stretch still costs a whole frame: 10
        // samples at 4 a frame would give (10 + 3) / 4 = 3.
        const int frames = (Sounds::SamplesFor(0.5) + TuneWhenMade::kSamplesAFrame - 1) /
                           TuneWhenMade::kSamplesAFrame;
        ASSERT_GT(frames, 1);
        for (int frame = 0; frame < frames; ++frame) {
            // Checked before each frame, so even the last pass expects silence and no clip; the
            // frame that follows it has to finish the tune and hand it over at once.
            EXPECT_FALSE(source.IsPlaying()) << "frame " << frame;
            EXPECT_FALSE(source.Clip());
            world.Frame(kDt);
        }
        ASSERT_TRUE(tune.Made());
        EXPECT_EQ(source.Clip(), tune.Clip());
        // Compared with the same score made in one go, so the joins between the stretches may not
        // change a single sample.
        EXPECT_TRUE(std::ranges::equal(source.Clip()->Samples(), MakeClip(ShortTune())->Samples()));
        EXPECT_EQ(source.IsPlaying(), playOnAwake);
        EXPECT_TRUE(source.Loop());
        EXPECT_FALSE(maker.Enabled()) << "nothing more to do";
    }
}

}  // namespace
}  // namespace Content
