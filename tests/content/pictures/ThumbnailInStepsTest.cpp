// A thumbnail drawn a shape a step, stopped anywhere and finished, is the thumbnail drawn at
// once: no shape drawn twice or left out.

#include "content/pictures/ThumbnailInSteps.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "content/pictures/LevelImporters.h"
#include "content/pictures/PictureCache.h"

namespace {

TEST(ThumbnailInSteps, FinishedAfterAnyNumberOfStepsIsTheThumbnailDrawnAtOnce) {
    const auto sources = Content::LevelSources(Content::kTapLevelsPath);
    ASSERT_FALSE(sources.empty());
    const Content::PictureSource& source = *sources.front();
    // A step draws one shape, whether region or outline, so this is the number of steps in a whole
    // drawing.
    const int shapes = static_cast<int>(source.regionShapes.size() + source.outlineShapes.size());
    ASSERT_GT(shapes, 2);
    constexpr int kSize = 120;
    // No step is taken first, so Finish does all the drawing here.
    const eng::TexturePtr atOnce = Content::ThumbnailInSteps(source, kSize).Finish();
    // Stops before the first shape, part way, just before the last, at the end, and three calls
    // past it.
    for (int stepsFirst : {0, 1, shapes / 2, shapes - 1, shapes, shapes + 3}) {
        SCOPED_TRACE(stepsFirst);
        Content::ThumbnailInSteps drawing(source, kSize);
        EXPECT_EQ(drawing.StepsLeft(), shapes);
        for (int i = 0; i < stepsFirst; ++i) {
            // Step tells whether shapes remain. With 5 shapes, calls 1 to 4 return true, and the
            // fifth and later ones false.
            EXPECT_EQ(drawing.Step(), i + 1 < shapes);
        }
        EXPECT_EQ(drawing.StepsLeft(), std::max(shapes - stepsFirst, 0));
        const eng::TexturePtr finished = drawing.Finish();
        EXPECT_TRUE(std::ranges::equal(finished->Pixels(), atOnce->Pixels()));
        EXPECT_EQ(drawing.Finish(), finished) << "finished once";
    }
    EXPECT_TRUE(std::ranges::equal(source.Thumbnail(kSize)->Pixels(), atOnce->Pixels()))
        << "the kept thumbnail is the same drawing";
}

}  // namespace
