// The level templates the importers make from the shipped pictures, the picture cache behind
// them, and what happens to a level whose picture cannot be used.

#include "content/pictures/LevelImporters.h"

#include <gtest/gtest.h>

#include <cmath>

#include "content/pictures/Layers.h"
#include "content/pictures/PictureCache.h"
#include "content/pictures/PictureRegion.h"
#include "content/shaders/PaintShaders.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/TextLabel.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/colour_by_number/N_GiveColourToFill.h"
#include "game/tap_colouring/GiveColourToFill.h"
#include "tests/support/TempFolder.h"

namespace {

using Content::PictureArt;

// Gives each test a fresh world with the shipped levels installed, and helpers to build a level
// and to find the picture it was made from.
class LevelImportersTest : public ::testing::Test {
protected:
    // The resources have to be in the world before a test asks it for the Resources service, as
    // Instantiate does.
    LevelImportersTest() { Content::InstallResources(world); }

    // Loads the templates under a path and puts one of them into the world with no parent. ASSERT
    // cannot be used in a function that returns a value, so a missing level is reported first and
    // then at() throws.
    eng::Object& Instantiate(const char* path, size_t level = 0) {
        const auto templates = world.GetService<eng::Resources>()->LoadAll(path);
        EXPECT_GT(templates.size(), level);
        return world.Instantiate(*templates.at(level), nullptr);
    }
    static Content::PictureArtPtr Art(const char* path, size_t level = 0) {
        return Content::LevelPictures(path).at(level);
    }
    // Where a picture pixel lands in a template `height` world units tall, centred at 0.
    static eng::Vec2 World(eng::Vec2 pixel, float height) {
        // Picture rows run downwards and world y runs upwards, so y is flipped. At a height of 9,
        // pixel (0, 0) lands on (-4.5, 4.5) and the centre pixel (512, 512) on (0, 0).
        const float s = height / PictureArt::kPixels, half = PictureArt::kPixels / 2.0f;
        return {(pixel.x - half) * s, (half - pixel.y) * s};
    }

    eng::World world;
};

TEST_F(LevelImportersTest, TapLevelHasARegionObjectPerRegionThenTheOutline) {
    eng::Object& root = Instantiate(Content::kTapLevelsPath);
    const auto art = Art(Content::kTapLevelsPath);
    EXPECT_EQ(root.LocalPosition().x, 0);
    // One child per region, in the order of the picture's regions, plus the outline. The loop
    // relies on that order to pair child i with region i.
    ASSERT_EQ(root.Children().size(), art->regions.size() + 1);
    for (size_t i = 0; i < art->regions.size(); ++i) {
        const Content::RegionArt& region = art->regions[i];
        eng::Object& o = *root.Child(i);
        SCOPED_TRACE(region.id);
        EXPECT_EQ(o.Name(), region.id);
        auto* renderer = o.GetComponent<eng::SpriteRenderer>();
        // Stops at the first missing part, since the lines below go through all three pointers.
        ASSERT_TRUE(renderer && renderer->sprite && renderer->sharedMaterial);
        // Its sprite shows the region's coverage as a white mask.
        ASSERT_TRUE(renderer->sprite->texture);
        EXPECT_EQ(renderer->sprite->texture->GetPixels(), region.MakeMaskTexture()->GetPixels());
        const eng::Material& m = *renderer->sharedMaterial;
        EXPECT_EQ(m.ShaderName(), Content::kRegionShader);
        EXPECT_EQ(m.color, (eng::ColourF{1, 1, 1, 1}));
        EXPECT_EQ(m.GetVector("_Tiling").x, 1);
        EXPECT_EQ(m.GetVector("_Tiling").y, 1);
        // HasFloat shows that the value was really set, which a reading of 0 might not.
        EXPECT_TRUE(m.HasFloat("_TYPE"));
        EXPECT_EQ(m.GetFloat("_TYPE"), 0);
        EXPECT_TRUE(o.GetComponent<eng::PolygonCollider2D>());
        EXPECT_TRUE(o.GetComponent<Paint::GiveColourToFill>());
        // The sprite covers the region's mask exactly: 9 units for the picture's 1024 pixels.
        const eng::Bounds b = renderer->WorldBounds();
        // A region 256 pixels wide, for instance, must be 256 * 9 / 1024 = 2.25 units wide.
        EXPECT_NEAR(b.Size().x, region.Width() * 9.0f / 1024, 1e-4);
        const eng::Vec2 topLeft = World({float(region.x), float(region.y)}, 9);
        // The picture's top left corner is the smallest x but the largest y, because world y
        // points up.
        EXPECT_NEAR(b.min.x, topLeft.x, 1e-4);
        EXPECT_NEAR(b.max.y, topLeft.y, 1e-4);
        // A press at the region's label point lands on this region.
        eng::Collider2D* hit = eng::Physics2D::OverlapPoint(world, World(region.labelPoint, 9));
        ASSERT_TRUE(hit);
        // The owner is compared as well: a neighbour whose collider reaches over the label point
        // would also give a hit.
        EXPECT_EQ(&hit->Owner(), &o);
    }
    eng::Object& outline = *root.Children().back();
    EXPECT_EQ(outline.Name(), "Outline");
    auto* r = outline.GetComponent<eng::SpriteRenderer>();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->sprite->texture, art->outline);
    // A higher sorting order draws later, so the lines stay on top of the coloured regions.
    EXPECT_GT(r->sortingOrder, root.Child(0)->GetComponent<eng::SpriteRenderer>()->sortingOrder);
    EXPECT_NEAR(r->WorldBounds().Size().y, 9.0f, 1e-4);
}

TEST_F(LevelImportersTest, BrushLevelHasPiecesOnTheDrawingLayerUnderAnOutlineAboveTheCanvas) {
    eng::Object& root = Instantiate(Content::kBrushLevelsPath);
    const auto art = Art(Content::kBrushLevelsPath);
    ASSERT_EQ(root.Children().size(), art->regions.size() + 1);
    for (size_t i = 0; i < art->regions.size(); ++i) {
        eng::Object& piece = *root.Child(i);
        SCOPED_TRACE(piece.Name());
        EXPECT_EQ(piece.Layer(), Content::kDrawingLayer);
        EXPECT_TRUE(piece.GetComponent<eng::PolygonCollider2D>());
        // Unlike a tap region, a piece draws nothing itself; it is there to be found by its
        // collider.
        EXPECT_FALSE(piece.GetComponent<eng::SpriteRenderer>());
        // 10.24 units is the template's full height here, not 9 as in a tap level; the wrong
        // height would shift each point away from the centre or towards it.
        const eng::Vec2 at = World(art->regions[i].labelPoint, 10.24f);
        // The mask limits the search to the drawing layer, so this also shows that the collider
        // can be found there.
        eng::Collider2D* hit =
            eng::Physics2D::OverlapPoint(world, at, eng::LayerMask::Of(Content::kDrawingLayer));
        ASSERT_TRUE(hit);
        EXPECT_EQ(&hit->Owner(), &piece);
    }
    auto* outline = root.Children().back()->GetComponent<eng::SpriteRenderer>();
    ASSERT_TRUE(outline);
    EXPECT_GT(outline->sortingOrder, Content::kCanvasSortingOrder);
    // 1024 canvas pixels at 100 per unit.
    EXPECT_NEAR(outline->WorldBounds().Size().x, 10.24f, 1e-4);
    EXPECT_NEAR(outline->WorldBounds().Center().x, 0, 1e-4);
}

TEST_F(LevelImportersTest, NumberRegionsCarryTheirColourAndAnAnchorInsideThem) {
    eng::Object& root = Instantiate(Content::kNumberLevelsPath);
    const auto art = Art(Content::kNumberLevelsPath);
    ASSERT_EQ(root.Children().size(), art->regions.size() + 1);
    for (size_t i = 0; i < art->regions.size(); ++i) {
        eng::Object& o = *root.Child(i);
        SCOPED_TRACE(o.Name());
        EXPECT_TRUE(o.GetComponent<eng::SpriteRenderer>());
        // Number regions take their colour through N_GiveColourToFill, so the tap level's
        // component must not be on them too.
        EXPECT_FALSE(o.GetComponent<Paint::GiveColourToFill>());
        auto* info = o.GetComponent<Content::PictureRegion>();
        ASSERT_TRUE(info);
        EXPECT_EQ(info->id, art->regions[i].id);
        EXPECT_EQ(info->finishedColour, eng::ToColourF(art->regions[i].colour));
        // Checked before Child(0) is dereferenced.
        ASSERT_FALSE(o.Children().empty());
        eng::Object& anchor = *o.Child(0);
        EXPECT_EQ(anchor.Name(), "NumberAnchor");
        // The anchor's place in the world, not relative to its region, because OverlapPoint works
        // in world coordinates.
        const eng::Vec3 p = anchor.Position();
        eng::Collider2D* hit = eng::Physics2D::OverlapPoint(world, {p.x, p.y});
        ASSERT_TRUE(hit);
        EXPECT_EQ(&hit->Owner(), &o);
    }
    eng::Object& label = world.Instantiate(*Content::NumberLabelTemplate(), root.Child(0));
    auto* text = label.GetComponent<eng::TextLabel>();
    ASSERT_TRUE(text);
    // The number has to be drawn over the outline, or lines could cover its digits.
    EXPECT_GT(text->sortingOrder, Content::kOutlineSortingOrder);
}

// Every region of every numbered picture carries its number where a child reads it: at its
// first child, which lies inside the region with room for the digits all round, clear of the
// outline and of every other region.
TEST_F(LevelImportersTest, EveryNumberLabelAnchorLiesInsideItsRegionWithAMargin) {
    constexpr float kMargin = 0.15f;  // world units: a digit's half diagonal at font size 3.5
    // Points tested on the circle around each anchor, 22.5 degrees apart.
    constexpr int kAround = 16;
    const auto templates = world.GetService<eng::Resources>()->LoadAll(Content::kNumberLevelsPath);
    ASSERT_GE(templates.size(), 5u);
    for (size_t level = 0; level < templates.size(); ++level) {
        eng::Object& root = world.Instantiate(*templates[level], nullptr);
        // All the levels stay in one world, so each is set 30 units to the right of the one
        // before. Stacked on one spot, a probe could hit a region of another level.
        root.SetLocalPosition({30.0f * static_cast<float>(level), 0, 0});
        // Stops one short of the end, as the last child is the outline and has no number.
        for (size_t i = 0; i + 1 < root.Children().size(); ++i) {
            eng::Object& region = *root.Child(i);
            SCOPED_TRACE(templates[level]->name + " " + region.Name());
            ASSERT_TRUE(region.GetComponent<Paint::N_GiveColourToFill>());
            ASSERT_TRUE(region.Child(0));
            const eng::Vec3 at = region.Child(0)->Position();
            // Steps 0 to 15 go round the circle and step 16 is the anchor itself, with a radius of
            // 0. Step 4, for example, tests the point 0.15 straight above the anchor.
            for (int k = 0; k <= kAround; ++k) {
                const float angle = 6.2831853f * static_cast<float>(k) / kAround;
                const float r = k == kAround ? 0 : kMargin;
                const eng::Vec2 p{at.x + r * std::cos(angle), at.y + r * std::sin(angle)};
                eng::Collider2D* hit = eng::Physics2D::OverlapPoint(world, p);
                ASSERT_TRUE(hit) << "nothing at angle " << k;
                // Landing on any other region fails too: the digits would then spill over a
                // border.
                EXPECT_EQ(&hit->Owner(), &region)
                    << "at angle " << k << " it is " << hit->Owner().Name();
            }
        }
    }
}

TEST(NumberLevelImporter, ARegionInAColourNoCrayonHasIsNamedOnceInAWarning) {
    testsupport::TempFolder folder;
    // Two halves of one picture: the left in a colour that must pass without a word, the right in
    // one that has no crayon.
    folder.Write("levels/odd.svg", R"(<svg viewBox="0 0 100 100"><g id="regions">
        <rect id="leaf" fill="#169640" x="0" y="0" width="50" height="100"/>
        <rect id="teal" fill="#123456" x="50" y="0" width="50" height="100"/></g></svg>)");
    eng::LogCapture log;
    for (int load = 0; load < 2; ++load) {  // named when the level is first built
        // Each pass has its own Resources and World, so the count can stay at 1 only if the
        // warning is remembered outside both.
        eng::Resources resources(folder.Path());
        resources.RegisterImporter("levels", Content::ImportNumberLevel);
        const auto templates = resources.LoadAll("levels");
        ASSERT_EQ(templates.size(), 1u) << "the picture still plays";
        eng::World world;
        world.Instantiate(*templates[0], nullptr);
    }
    EXPECT_EQ(log.Warnings(), 1);
    EXPECT_EQ(log.Count("odd.svg"), 1);
    EXPECT_EQ(log.Count("teal"), 1);
    // The warning must name the region at fault and leave the good one out.
    EXPECT_EQ(log.Count("leaf"), 0);
}

// A crescent's centroid lies outside it; its label point must not.
TEST_F(LevelImportersTest, LabelPointOfACrescentIsInsideIt) {
    testsupport::TempFolder folder;
    // The outer edge reaches x = 112 and the hollow starts at x = 212, so at mid height the
    // crescent is 100 pixels thick. Its centroid falls near x = 215, just inside the hollow.
    const auto file = folder.Write("moon.svg", R"(<svg viewBox="0 0 1024 1024"><g id="regions">
        <path id="moon" fill="#ffda00" d="M512 112 A400 400 0 1 0 512 912 A300 400 0 1 1 512 112Z"/>
        <rect id="sky" fill="#1e56cc" x="900" y="0" width="124" height="124"/>
        </g></svg>)");
    const auto art = Content::PictureCache::ForPicture(file);
    ASSERT_TRUE(art);
    const Content::RegionArt& moon = art->regions[0];
    // The label point is in picture pixels and the coverage mask starts at the region's own
    // corner, so the corner is subtracted: with a corner at x = 112, a point at 160 reads mask
    // column 48. A value of 255 means fully covered, not merely on the edge.
    EXPECT_EQ(moon.CoverageAt(int(moon.labelPoint.x) - moon.x, int(moon.labelPoint.y) - moon.y),
              255);
    EXPECT_LT(moon.labelPoint.x, 300);  // in the thick middle of the crescent, left of the hollow
}

TEST_F(LevelImportersTest, ASecondLoadSharesTheFirstOnesPictures) {
    eng::Object& tap = Instantiate(Content::kTapLevelsPath);
    // The count is taken after the first load and compared with itself later, because other tests
    // in the same run may already have added to it.
    const int rasterised = Content::PictureCache::Rasterised();
    // A scene reload in another world, and another activity showing the same picture.
    eng::World other;
    Content::InstallResources(other);
    const auto again = other.GetService<eng::Resources>()->LoadAll(Content::kTapLevelsPath);
    eng::Object& copy = other.Instantiate(*again.at(0), nullptr);
    // The brush and number levels must be served from the cache as well, without drawing any
    // picture again.
    for (const char* path : {Content::kBrushLevelsPath, Content::kNumberLevelsPath}) {
        other.GetService<eng::Resources>()->LoadAll(path);
    }
    EXPECT_EQ(Content::PictureCache::Rasterised(), rasterised);
    // Finds the outline as the last child, the place the importers give it.
    auto outline = [](eng::Object& level) {
        return level.Child(level.Children().size() - 1)
            ->GetComponent<eng::SpriteRenderer>()
            ->sprite->texture;
    };
    // Compares texture pointers, so an equal copy would not pass: both worlds must use the same
    // texture.
    EXPECT_EQ(outline(copy), outline(tap));
    // The same level at the same size must give one shared thumbnail, not a new one per call.
    EXPECT_EQ(Content::PictureThumbnail(Content::kTapLevelsPath, 0, 64),
              Content::PictureThumbnail(Content::kTapLevelsPath, 0, 64));
}

// Loads a folder with one good level among four that fail in different ways. The good one must
// still load, and each bad file must be named once although the folder is loaded twice.
TEST(LevelImporters, UnusableLevelsAreLeftOutWithOneErrorEach) {
    testsupport::TempFolder folder;
    folder.Write("levels/a_good.svg", R"(<svg viewBox="0 0 100 100"><g id="regions">
        <rect id="left" fill="#e5242e" x="0" y="0" width="50" height="100"/>
        <rect id="right" fill="#1e56cc" x="50" y="0" width="50" height="100"/></g></svg>)");
    // Cut off in the middle of a tag, so it cannot be parsed.
    folder.Write("levels/b_broken.svg", "<svg viewBox=\"0 0 10 10\"><g id=\"regions\"><path");
    // A level file that names its picture by path; no picture is written at that path.
    folder.Write("levels/c_missing.level", "pictures/no_such_picture.svg\n");
    // Well-formed, but with no regions to colour.
    folder.Write("levels/d_empty.svg", R"(<svg viewBox="0 0 10 10"><g id="outline"/></svg>)");
    // Only a comment and blank lines, so it names no picture at all.
    folder.Write("levels/e_blank.level", "# nothing here\n\n");
    eng::LogCapture log;
    for (int load = 0; load < 2; ++load) {  // the second load says nothing more
        eng::Resources resources(folder.Path());
        resources.RegisterImporter("levels", Content::ImportTapLevel);
        const auto templates = resources.LoadAll("levels");
        ASSERT_EQ(templates.size(), 1u);
        // The template is named after its file without the extension.
        EXPECT_EQ(templates[0]->name, "a_good");
    }
    for (const char* name : {"b_broken.svg", "c_missing.level", "d_empty.svg", "e_blank.level"}) {
        EXPECT_EQ(log.Count(name), 1) << name;
    }
    // The missing picture is named too, not only the level file that asks for it.
    EXPECT_EQ(log.Count("no_such_picture.svg"), 1);
}

}  // namespace

namespace {

TEST(PictureArt, RegionsWithoutOwnIdsAreNamedWithOneWarning) {
    testsupport::TempFolder folder;
    // The second rectangle repeats the first one's id and the third has none, the two ways a
    // region can lack an id of its own.
    const auto file = folder.Write("twins.svg", R"(<svg viewBox="0 0 100 100"><g id="regions">
        <rect id="a" fill="#e5242e" x="0" y="0" width="50" height="50"/>
        <rect id="a" fill="#e5242e" x="50" y="0" width="50" height="50"/>
        <rect fill="#1e56cc" x="0" y="50" width="100" height="50"/></g></svg>)");
    eng::LogCapture log;
    const auto art = Content::PictureCache::ForPicture(file);
    ASSERT_TRUE(art);
    ASSERT_EQ(art->regions.size(), 3u);
    EXPECT_EQ(art->regions[0].id, "a");
    // The made-up name uses the region's position, counted from 0. The first holder of a repeated
    // id keeps it.
    EXPECT_EQ(art->regions[1].id, "region_1");
    EXPECT_EQ(art->regions[2].id, "region_2");
    // Two regions had to be renamed, yet the file is reported once.
    EXPECT_EQ(log.Count("twins.svg"), 1);
}

// Needs no world or Resources: the thumbnail is found from the level path and index alone.
TEST(PictureThumbnail, TheFinishedPictureAtTheAskedSizeOrNoneForAMissingLevel) {
    const eng::TexturePtr thumb = Content::PictureThumbnail(Content::kTapLevelsPath, 0, 96);
    ASSERT_TRUE(thumb);
    EXPECT_EQ(thumb->Width(), 96);
    EXPECT_EQ(thumb->Height(), 96);
    // The fish's water is sky blue in the finished picture: the middle left is coloured.
    const eng::Colour32 water = thumb->GetPixel(20, 40);
    // Pixel (20, 40) of 96 is about (213, 427) in the 1024 pixel picture. Strong blue with little
    // red rules out both white paper and a dark outline.
    EXPECT_GT(water.b, 200);
    EXPECT_LT(water.r, 150);
    eng::LogCapture log;
    // A level number past the end and an unknown path both give null with one warning each, and
    // neither throws.
    EXPECT_FALSE(Content::PictureThumbnail(Content::kTapLevelsPath, 99, 96));
    EXPECT_FALSE(Content::PictureThumbnail("No/Such/Path", 0, 96));
    EXPECT_EQ(log.Warnings(), 2);
}

}  // namespace
