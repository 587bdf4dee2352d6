// A picture rasterised a piece at a time is the picture rasterised at once, byte for byte, and
// the cache finishes and keeps one made ahead, so the level that asks for it costs nothing.

#include "content/pictures/PictureRasterising.h"

#include <gtest/gtest.h>

#include <string>

#include "content/pictures/PictureCache.h"
#include "engine/core/ContentPath.h"
#include "tests/support/TempFolder.h"

namespace {

// Two regions (one with a hole) and an outline of two strokes.
constexpr const char* kRing = R"(<svg viewBox="0 0 100 100"><g id="regions">
    <path id="ring" fill="#e5242e" fill-rule="evenodd" d="M10 10 H90 V90 H10 Z M30 30 H70 V70 H30 Z"/>
    <rect id="middle" fill="#1e56cc" x="30" y="30" width="40" height="40"/></g>
    <g id="outline"><path d="M10 10 H90 V90 H10 Z" stroke="#000000" stroke-width="3" fill="none"/>
    <path d="M30 30 H70 V70 H30 Z" stroke="#000000" stroke-width="2" fill="none"/></g></svg>)";

// Points to the bit (Vec2's == allows a tiny difference).
void ExpectSamePoint(eng::Vec2 a, eng::Vec2 b) {
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
}

void ExpectSameArt(const Content::PictureArt& a, const Content::PictureArt& b) {
    EXPECT_EQ(a.file, b.file);
    EXPECT_EQ(a.outline->Name(), b.outline->Name());
    EXPECT_TRUE(a.outline->GetPixels() == b.outline->GetPixels()) << "the outline";
    ASSERT_EQ(a.regions.size(), b.regions.size());
    for (size_t i = 0; i < a.regions.size(); ++i) {
        const Content::RegionArt &r = a.regions[i], &s = b.regions[i];
        SCOPED_TRACE(r.id);
        EXPECT_EQ(r.id, s.id);
        EXPECT_EQ(r.colour, s.colour);
        EXPECT_EQ(r.x, s.x);
        EXPECT_EQ(r.y, s.y);
        EXPECT_EQ(r.width, s.width);
        EXPECT_EQ(r.height, s.height);
        EXPECT_TRUE(r.coverage == s.coverage) << "the mask";
        ASSERT_EQ(r.polygons.size(), s.polygons.size());
        for (size_t k = 0; k < r.polygons.size(); ++k) {
            ASSERT_EQ(r.polygons[k].size(), s.polygons[k].size());
            for (size_t j = 0; j < r.polygons[k].size(); ++j) {
                ExpectSamePoint(r.polygons[k][j], s.polygons[k][j]);
            }
        }
        ExpectSamePoint(r.labelPoint, s.labelPoint);
    }
}

TEST(PictureRasterising, PiecesOneAtATimeMakeThePictureRasterisedAtOnce) {
    testsupport::TempFolder folder;
    const std::filesystem::path pictures[] = {folder.Write("ring.svg", kRing),
                                              eng::ContentPath("pictures/fish.svg")};
    for (const auto& file : pictures) {
        SCOPED_TRACE(file.string());
        const Content::PictureSourcePtr source = Content::ReadPictureSource(file);
        ASSERT_TRUE(source);
        const Content::PictureArtPtr atOnce = Content::RasterisePicture(*source);
        ASSERT_TRUE(atOnce);
        Content::PictureRasterising pieces(*source);
        // The outline's shapes, the regions, their names, their number points: a large shape
        // or number point in several pieces (a band of rows each).
        const size_t shapes =
            source->outlineShapes.size() + source->regionShapes.size() + 1 + atOnce->regions.size();
        size_t steps = 1;
        while (pieces.StepFor(0)) ++steps;
        EXPECT_GT(steps, shapes) << "one piece a call given no time, large shapes in bands";
        EXPECT_TRUE(pieces.Done());
        EXPECT_FALSE(pieces.StepFor(0));
        const Content::PictureArtPtr stepped = pieces.Finish();
        ASSERT_TRUE(stepped);
        ExpectSameArt(*stepped, *atOnce);
    }
}

// A content folder of its own, with one level folder of two pictures.
class OwnContent {
public:
    explicit OwnContent(testsupport::TempFolder& folder) : was_(eng::ContentRoot()) {
        folder.Write("resources/Levels/a.svg", kRing);
        folder.Write("resources/Levels/b.level", "pictures/b.svg\n");
        folder.Write("pictures/b.svg", kRing);
        eng::SetContentRoot(folder.Path());
    }
    ~OwnContent() { eng::SetContentRoot(was_); }

private:
    std::filesystem::path was_;
};

TEST(PictureCache, APictureMadeAheadInPiecesIsRasterisedOnceAndKeptForItsLevel) {
    testsupport::TempFolder folder;
    OwnContent content(folder);
    const int before = Content::PictureCache::Rasterised();
    int calls = 1;
    while (Content::PrepareLevelPicture("Levels", 1, 0)) ++calls;
    EXPECT_GT(calls, 3) << "made over several calls";
    EXPECT_EQ(Content::PictureCache::Rasterised(), before + 1);
    EXPECT_FALSE(Content::PrepareLevelPicture("Levels", 1, 0)) << "made already";
    const Content::PictureArtPtr level = Content::PreparedLevelPicture("Levels", 1);
    ASSERT_TRUE(level);
    EXPECT_EQ(Content::PictureCache::Rasterised(), before + 1) << "the level finds it made";
    ExpectSameArt(*level, *Content::LoadPictureArt(folder.Path() / "pictures/b.svg"));

    // Cut short, the level that asks finishes it.
    EXPECT_TRUE(Content::PrepareLevelPicture("Levels", 0, 0));
    const Content::PictureArtPtr first = Content::PreparedLevelPicture("Levels", 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(Content::PictureCache::Rasterised(), before + 2);
    ExpectSameArt(*first, *Content::LoadPictureArt(folder.Path() / "resources/Levels/a.svg"));

    EXPECT_FALSE(Content::PrepareLevelPicture("Levels", 2, 0)) << "no such level";
    EXPECT_FALSE(Content::PrepareLevelPicture("NoSuchFolder", 0, 0));
    EXPECT_EQ(Content::PictureCache::Rasterised(), before + 2);
}

}  // namespace
