// The numbered regions: their labels, and which presses colour them.

#include "game/colour_by_number/N_GiveColourToFill.h"

#include <gtest/gtest.h>

#include "tests/game/colour_by_number/NumberScene.h"

namespace Paint {
namespace {

using Kind = PaintUtility::ColourObjType;
using Number = PaintUtility::Number;
using testsupport::EightColours;
using testsupport::NumberScene;

// Takes the same route from bytes to floats as the palette, so these regions match their swatches
// exactly.
ColourF C(int i) {
    return ToColourF(EightColours()[i]);
}

// An untouched region's colour, and also the colour the holder has before the first pick. White
// alone therefore does not prove that a region is uncoloured.
const ColourF kWhite{1, 1, 1, 1};

// Region numbers are positions in the picture's list and swatch numbers positions in the palette:
// region 0 has colour 4 and so belongs to swatch 4. Regions 1 and 3 share colour 2, which lets a
// test colour one and watch the other.
class NumberedRegions : public ::testing::Test, public NumberScene {
protected:
    NumberedRegions() {
        palette = EightColours();
        // Numbers: colour 2 is 0, colour 4 is 1, colour 7 is 2.
        pictures = {{C(4), C(2), C(7), C(2)}};
    }
    // Both parts are needed: erasing removes the texture but leaves the colour, so a check of the
    // texture alone would take an erased region for a fresh one.
    bool LooksUncoloured(N_GiveColourToFill& region) {
        return region._Material->color == kWhite &&
               region._Material->GetTexture(N_GiveColourToFill::kBaseTex) == nullptr;
    }
};

TEST_F(NumberedRegions, EachRegionShowsItsNumberAtItsAnchorAsItsSwatchDoes) {
    Open();
    const struct {
        int region, swatch;
        const char* label;
    } cases[] = {{0, 4, "1"}, {1, 2, "0"}, {2, 7, "2"}, {3, 2, "0"}};
    for (const auto& c : cases) {
        N_GiveColourToFill& region = Region(c.region);
        SCOPED_TRACE("region " + std::to_string(c.region));
        EXPECT_EQ(LabelOf(region), c.label);
        EXPECT_EQ(LabelOf(Swatch(c.swatch)), c.label);
        ASSERT_TRUE(region._TextObjTmp);
        EXPECT_EQ(region._TextObjTmp->fontSize, 3.5f);
        // The label hangs under the region's first child at local zero, so it sits exactly on the
        // anchor and moves with it.
        eng::Object& label = region._TextObjTmp->Owner();
        EXPECT_EQ(label.Parent(), region.Owner().Child(0)) << "under the anchor";
        EXPECT_EQ(label.LocalPosition(), (eng::Vec3{0, 0, 0}));
        EXPECT_TRUE(LooksUncoloured(region));
    }
}

// Swatch 7 carries number 2 and region 1 has number 0. The region stores the picked number in
// _CMatchNo even when it refuses, so that field says what was last tried, not that it matched.
TEST_F(NumberedRegions, APressWithAnotherNumberChangesNothing) {
    Open();
    PickSwatch(7);
    PressRegion(1);
    EXPECT_FALSE(Region(1).Coloured);
    EXPECT_TRUE(LooksUncoloured(Region(1)));
    EXPECT_EQ(LabelOf(Region(1)), "0");
    EXPECT_EQ(Swatch(2).usedInScene, 2);
    EXPECT_EQ(Region(1)._CMatchNo, Number::two) << "the press is recorded all the same";
}

TEST_F(NumberedRegions, TheRightNumberColoursOnceWithTheCrayonAndDropsTheLabel) {
    Open();
    PickSwatch(2);
    PressRegion(3);
    N_GiveColourToFill& region = Region(3);
    EXPECT_TRUE(region.Coloured);
    EXPECT_EQ(region._Material->color, C(2));
    EXPECT_EQ(region._Material->GetTexture(N_GiveColourToFill::kBaseTex), crayonTexture);
    EXPECT_EQ(LabelOf(region), "");
    EXPECT_EQ(Swatch(2).usedInScene, 1);
    EXPECT_EQ(region.Owner().GetComponent<eng::SpriteRenderer>()->sharedMaterial, region._Material);
    EXPECT_NE(Region(1)._Material, region._Material);
    EXPECT_TRUE(LooksUncoloured(Region(1))) << "the region's material is its own";

    // Colour 2 has two regions, and the first press left its count at 1. Were the second press
    // counted, the count would reach 0 and the swatch would vanish while region 1 is still open.
    PressRegion(3);
    EXPECT_EQ(Swatch(2).usedInScene, 1) << "a second press counts nothing";
    EXPECT_EQ(region._Material->color, C(2));
}

// Colour 7 has a single region, so one press uses it up while the holder still has number 2.
// Region 2 is already coloured and the others have numbers 1, 0 and 0, so the stale pick finds
// nothing and Chaker does not drop again.
TEST_F(NumberedRegions, AfterAColourIsUsedUpItsNumberColoursNothingMore) {
    Open();
    PickSwatch(7);
    PressRegion(2);
    ASSERT_FALSE(SwatchObject(7).ActiveSelf());
    EXPECT_EQ(Picker()._Picked_C_No, Number::two);
    const int chaker = Levels().Chaker;
    for (int r = 0; r < 4; ++r) PressRegion(r);
    EXPECT_EQ(Levels().Chaker, chaker);
    for (int r : {0, 1, 3}) EXPECT_TRUE(LooksUncoloured(Region(r))) << "region " << r;
}

TEST_F(NumberedRegions, TheEraserClearsTheTextureOnly) {
    Open();
    PickSwatch(4);
    PressRegion(0);
    // The type is changed before the pick because the pick hands it to the holder. This swatch
    // still carries number 0, the same as region 1, so region 1 stays uncoloured because of the
    // tool and not because of its number.
    Swatch(2).My_Type = Kind::Eraser;
    PickSwatch(2);
    PressRegion(0);
    PressRegion(1);
    EXPECT_EQ(Region(0)._Material->GetTexture(N_GiveColourToFill::kBaseTex), nullptr);
    EXPECT_EQ(Region(0)._Material->color, C(4));
    EXPECT_TRUE(Region(0).Coloured);
    EXPECT_FALSE(Region(1).Coloured);
    EXPECT_EQ(LabelOf(Region(1)), "0");
    EXPECT_EQ(Swatch(2).usedInScene, 2);
}

// PressBack toggles the panel. The pick made before it opened survives, so the same press that did
// nothing colours the region once the panel is closed.
TEST_F(NumberedRegions, WhileTheBackPanelShowsPressesDoNothing) {
    Open();
    PickSwatch(2);
    PressBack();
    PressRegion(1);
    EXPECT_FALSE(Region(1).Coloured);
    EXPECT_EQ(Swatch(2).usedInScene, 2);
    PressBack();
    PressRegion(1);
    EXPECT_TRUE(Region(1).Coloured);
}

// Colour 3 comes first in palette order, so region 0 has number 0. A holder in its plain starting
// state already matches that number without a pick, while one marked as having nothing picked does
// not.
TEST(NumberedRegionsBeforeAPick, OnlyAHolderWithoutAPickRefusesRegionZero) {
    const struct {
        bool nothingPicked;
        bool accepts;
    } cases[] = {{false, true}, {true, false}};
    for (const auto& c : cases) {
        NumberScene f;
        f.palette = EightColours();
        f.pictures = {{C(3), C(5)}};
        f.nothingPickedAtStart = c.nothingPicked;
        f.Open();
        f.PressRegion(0);
        // Coloured is what tells the cases apart, since an accepted press paints the holder's
        // white over white.
        EXPECT_EQ(f.Region(0).Coloured, c.accepts) << "nothing picked: " << c.nothingPicked;
        if (c.accepts) {
            EXPECT_EQ(f.Region(0)._Material->color, kWhite) << "the holder's first white";
            EXPECT_FALSE(f.SwatchObject(3).ActiveSelf()) << "used up, with no swatch to move";
        } else {
            EXPECT_EQ(f.Swatch(3).usedInScene, 1);
        }
    }
}

// Each damaged part costs one warning per region, two in all, and the region still gets a label
// with its right number.
TEST(NumberedRegionsDamaged, AMissingAnchorOrLabelTemplateGivesAWarningAndAPlainLabel) {
    const struct {
        bool withoutAnchors, withoutTemplate;
        const char* warning;
    } cases[] = {{true, false, "no anchor"}, {false, true, "no label template"}};
    for (const auto& c : cases) {
        NumberScene f;
        f.palette = EightColours();
        f.pictures = {{C(0), C(1)}};
        f.withoutAnchors = c.withoutAnchors;
        f.withoutLabelTemplate = c.withoutTemplate;
        f.Open();
        SCOPED_TRACE(c.warning);
        EXPECT_EQ(f.log.Warnings(), 2) << "one per region";
        EXPECT_EQ(f.log.Count(c.warning), 2);
        EXPECT_TRUE(f.log.Contains("region1"));
        N_GiveColourToFill& region = f.Region(1);
        ASSERT_TRUE(region._TextObjTmp);
        EXPECT_EQ(f.LabelOf(region), "1");
        const eng::Vec3 at = region._TextObjTmp->Owner().Position();
        // Without an anchor the label falls back to the region's own position; without a template
        // it still goes to the anchor. Child(0) is read only in the case that has one.
        const eng::Vec3 expected =
            c.withoutAnchors ? region.Owner().Position() : region.Owner().Child(0)->Position();
        EXPECT_NEAR(at.x, expected.x, 1e-5f);
        EXPECT_NEAR(at.y, expected.y, 1e-5f);
    }
}

}  // namespace
}  // namespace Paint
