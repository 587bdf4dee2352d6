// The tap-colouring palette and region fills, played through frames of the real scene 4.

#include <gtest/gtest.h>

#include <memory>

#include "content/scenes/Scenes.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PointerRouter.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRect.h"
#include "game/tap_colouring/ColourObjManager.h"
#include "game/tap_colouring/CurrentPikedColor.h"
#include "game/tap_colouring/Get_Colour.h"
#include "game/tap_colouring/GiveColourToFill.h"

namespace Paint {
namespace {

using Kind = PaintUtility::ColourObjType;
constexpr float kDt = 1.0f / 60;

// Each test gets a fresh world with the real scene loaded and one frame run, so the starting
// swatch is already selected. The pointer router is installed before the scene loads, which lets a
// test tap through screen input as well as call the press methods directly.
class TapPalette : public ::testing::Test {
protected:
    TapPalette() : world(prefs) {
        eng::PointerRouter::Install(world);
        Content::RegisterScenes(world);
        world.LoadSceneNow(Content::kTapColouringScene);
        world.Frame(kDt);
    }
    void Run(float seconds) {
        // The small slack stops rounding in t from adding a frame: Run(0.5f) is 30 frames and
        // Run(0.1f) is 6.
        for (float t = 0; t < seconds - 1e-4f; t += kDt) world.Frame(kDt);
    }
    ColourObjManager& Palette() { return *world.FindSingle<ColourObjManager>(); }
    CurrentPikedColor& Holder() { return *world.FindSingle<CurrentPikedColor>(); }
    Get_Colour& Swatch(std::vector<eng::Object*>& list, int i) {
        return *list[i]->GetComponent<Get_Colour>();
    }
    // How far a swatch sits from its resting place, in world units along x.
    float Shift(std::vector<eng::Object*>& list, int i) {
        // Swatches in a list rest at the same x, so a neighbour stands in for the resting place:
        // swatch 0 normally, swatch 1 when asked about swatch 0. The answer holds only while that
        // neighbour is itself unselected.
        const int other = i == 0 ? 1 : 0;
        return list[i]->Position().x - list[other]->Position().x;
    }
    eng::Vec2 SizeOf(eng::UiRect* button) { return button->Size(); }
    // A square region of the picture, as the importer makes them, on the board.
    GiveColourToFill& AddRegion(const char* name, eng::Vec3 at, eng::Object* parent = nullptr) {
        world.BeginBuild();
        eng::Object& region = world.CreateObject(name, parent);
        region.SetLocalPosition(at);
        auto white = std::make_shared<eng::Texture>(8, 8, eng::Colour32{255, 255, 255, 255});
        auto& renderer = region.AddComponent<eng::SpriteRenderer>(eng::Sprite::Create(white));
        // The authored tiling of 1 by 1 differs from what the fills set, so a later check can tell
        // whether a fill changed it.
        auto authored = std::make_shared<eng::Material>("Paint/Region");
        authored->SetVector(GiveColourToFill::kTiling, {1, 1, 0, 0});
        renderer.sharedMaterial = authored;
        // A unit square centred on the region, so a tap at the region's own position lands inside
        // it.
        region.AddComponent<eng::PolygonCollider2D>(std::vector<std::vector<eng::Vec2>>{
            {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}});
        // Added last, when the renderer, its material and the collider are already on the object.
        auto& fill = region.AddComponent<GiveColourToFill>();
        world.EndBuild();
        return fill;
    }
    eng::Renderer& RendererOf(GiveColourToFill& region) {
        return *region.Owner().GetComponent<eng::SpriteRenderer>();
    }
    void Pick(Kind kind, ColourF colour, eng::TexturePtr pattern = nullptr) {
        // Writes straight to the holder and leaves the swatches alone, so the picked tool can
        // differ from the selected swatch.
        Holder()._PickedColour(colour, kind, std::move(pattern));
    }

    // Declared before the world because the constructor hands it over, and members are initialised
    // in declaration order. The test keeps its own pointer to read what the scene stored.
    std::shared_ptr<eng::Prefs> prefs = std::make_shared<eng::Prefs>();
    eng::World world;
};

TEST_F(TapPalette, StartsWithTheSecondCrayonAndTheCrayonButtonEnlarged) {
    ColourObjManager& p = Palette();
    EXPECT_TRUE(Swatch(p._CrayonsToFill, 1).SelectedThis);
    // A selected swatch slides 0.6 units towards negative x out of its row.
    EXPECT_NEAR(Shift(p._CrayonsToFill, 1), -0.6f, 1e-4f);
    EXPECT_EQ(Holder().previousColor.Get(), p._CrayonsToFill[1]);
    EXPECT_EQ(Holder()._ColorObjType, Kind::Crayon);
    EXPECT_EQ(Holder()._CurrentPickedcolor, p._CrayonColors[1]);
    EXPECT_EQ(SizeOf(p._Cryon_Button), (eng::Vec2{190, 180}));
    for (eng::UiRect* other : {p._Pencile_Button, p._Gliter_Button, p._Brush_Button,
                               p._Pattern_Button, p._Eraser_Button}) {
        EXPECT_EQ(SizeOf(other), (eng::Vec2{150, 140})) << other->Owner().Name();
    }
    EXPECT_TRUE(p._Cryon_Button->Owner().GetComponent<eng::Button>()->IsSelected());
    EXPECT_GE(p._PatternToFill.size(), 6u) << "each category has its default swatch";
    EXPECT_EQ(Swatch(p._PatternToFill, 0).My_Type, Kind::Pattern);
    EXPECT_NE(Swatch(p._PatternToFill, 5).PatternTexure, nullptr);
}

TEST_F(TapPalette, ACategoryChangeWaitsBehindTheShownPanelsExitAnimation) {
    ColourObjManager& p = Palette();
    Run(0.5f);  // the crayon panel's showing animation has reported itself
    eng::Animator* crayons = p._Crayons_Scrol->GetComponent<eng::Animator>();
    ASSERT_EQ(p._ColorsAnimator.Get(), crayons);

    // The number picks the category: in these tests 0 is crayon, 1 pencil, 2 glitter, 3 brush and
    // 5 the eraser.
    p.Changepen(2);
    EXPECT_TRUE(crayons->GetBool("isexiting"));
    // Together with the 0.1 seconds below this brackets the exit: the old panel is still up after
    // 18 frames and has been swapped 6 frames later. Panel, swatch, holder and button size are all
    // checked after the swap.
    Run(0.3f);
    EXPECT_TRUE(p._Crayons_Scrol->ActiveSelf()) << "still exiting";
    EXPECT_FALSE(p._Gliter_Scrol->ActiveSelf());
    Run(0.1f);
    EXPECT_FALSE(crayons->GetBool("isexiting"));
    EXPECT_FALSE(p._Crayons_Scrol->ActiveSelf());
    EXPECT_TRUE(p._Gliter_Scrol->ActiveSelf());
    EXPECT_TRUE(Swatch(p._GliterToFill, 3).SelectedThis);
    EXPECT_FALSE(Swatch(p._CrayonsToFill, 1).SelectedThis);
    EXPECT_NEAR(p._CrayonsToFill[1]->Position().x, p._CrayonsToFill[0]->Position().x, 1e-4f)
        << "the crayon moved back into its row";
    EXPECT_EQ(Holder()._ColorObjType, Kind::Glitter);
    EXPECT_EQ(Holder()._CurrentPickedcolor, p._GliterColors[3]);
    EXPECT_EQ(SizeOf(p._Gliter_Button), (eng::Vec2{190, 180}));
    EXPECT_EQ(SizeOf(p._Cryon_Button), (eng::Vec2{150, 140}));
}

TEST_F(TapPalette, TheEraserHidesEveryPanelAndTheNextChangeIsImmediate) {
    ColourObjManager& p = Palette();
    Run(0.5f);
    p.Changepen(5);
    Run(0.4f);
    for (eng::Object* panel :
         {p._Crayons_Scrol, p._Pencile_Scrol, p._Gliter_Scrol, p._Brush_Scrol, p._Pattern_Scrol}) {
        EXPECT_FALSE(panel->ActiveSelf()) << panel->Name();
    }
    // No panel is showing, so no animator is left whose exit a later change would have to wait
    // for. That is why the pencil panel below appears without a single frame being run.
    EXPECT_EQ(p._ColorsAnimator.Get(), nullptr);
    EXPECT_EQ(SizeOf(p._Eraser_Button), (eng::Vec2{190, 180}));
    EXPECT_EQ(Holder()._ColorObjType, Kind::Crayon) << "the tool stays as it was";

    p.Changepen(1);
    EXPECT_TRUE(p._Pencile_Scrol->ActiveSelf()) << "switched within the call";
    EXPECT_TRUE(Swatch(p._PencileToFill, 2).SelectedThis);
    EXPECT_EQ(Holder()._ColorObjType, Kind::Pencile);
}

TEST_F(TapPalette, TwoQuickChangesEndOnTheSecondAndTheCurrentOneDoesNothing) {
    ColourObjManager& p = Palette();
    Run(0.5f);
    // Crayon is already the current category, so no waiting sequence is started.
    p.Changepen(0);
    EXPECT_EQ(p.RunningSequences(), 0);
    p.Changepen(2);
    // Shorter than the exit animation, so the second change arrives while the first is still
    // waiting behind the crayon panel.
    Run(0.1f);
    p.Changepen(3);
    // Long enough for both changes to have played out, so a late switch to glitter would show in
    // the checks below.
    Run(0.6f);
    EXPECT_EQ(static_cast<int>(p.pen), 3);
    EXPECT_TRUE(p._Brush_Scrol->ActiveSelf());
    EXPECT_FALSE(p._Gliter_Scrol->ActiveSelf());
    EXPECT_EQ(Holder()._ColorObjType, Kind::Brush);
    EXPECT_TRUE(Swatch(p._BrushToFill, 4).SelectedThis);
}

TEST_F(TapPalette, ReleasingTheSelectedSwatchMovesNothingAndPicksAgain) {
    ColourObjManager& p = Palette();
    const eng::Vec3 before = p._CrayonsToFill[1]->Position();
    // Puts a different tool in the holder first; otherwise a release that did nothing would pass
    // the checks on kind and colour.
    Pick(Kind::Brush, {0, 0, 1, 1});
    Swatch(p._CrayonsToFill, 1).OnPointerRelease();
    EXPECT_EQ(p._CrayonsToFill[1]->Position(), before);
    EXPECT_EQ(Holder()._ColorObjType, Kind::Crayon);
    EXPECT_EQ(Holder()._CurrentPickedcolor, p._CrayonColors[1]);
}

TEST_F(TapPalette, TheHintHandShowsOnTheFirstVisitOnly) {
    EXPECT_TRUE(Palette().HintHand->ActiveSelf());
    EXPECT_EQ(prefs->GetInt(ColourObjManager::kPlayedPref, 0), 1);
    // The load happens at the end of the first frame and the new scene runs in the second. The
    // preferences belong to the world and not to the scene, so the stored 1 is still there, and
    // Palette() then finds the new manager.
    world.LoadScene(Content::kTapColouringScene);
    world.Frame(kDt);
    world.Frame(kDt);
    EXPECT_FALSE(Palette().HintHand->ActiveSelf()) << "a reload counts as a later visit";
}

TEST_F(TapPalette, GlitterThenCrayonGoesBackToTheRegionsOwnMaterial) {
    GiveColourToFill& region = AddRegion("region", {0, 0, 0});
    // Taken before any fill, because a glitter fill puts another material on the renderer and the
    // test needs the first one to compare with later.
    eng::MaterialPtr own = region._Material;
    ASSERT_TRUE(own);
    Pick(Kind::Glitter, {1, 0, 1, 1});
    region.OnPointerPress();
    eng::MaterialPtr glitter = RendererOf(region).sharedMaterial;
    EXPECT_NE(glitter, Holder()._GliterMat) << "a copy, never the shared glitter";
    EXPECT_EQ(glitter, region._MYGlit_Mat);
    EXPECT_EQ(glitter->ShaderName(), "Paint/Glitter");
    EXPECT_EQ(glitter->GetColour(GiveColourToFill::kGlitterColour), (ColourF{1, 0, 1, 1}));
    EXPECT_EQ(own->color, (ColourF{1, 0, 1, 1})) << "the own material carries the colour";

    Pick(Kind::Crayon, {0, 0.5f, 0, 1});
    region.OnPointerPress();
    EXPECT_EQ(RendererOf(region).sharedMaterial, own);
    EXPECT_EQ(own->GetTexture(GiveColourToFill::kBaseTex), Holder()._CryonColourTex);
    EXPECT_EQ(own->GetFloat(GiveColourToFill::kType), 0);
    // The colour comes back rounded to 8 bits a channel. A half has no exact 8-bit value, so the
    // expected colour goes through the same conversion, while the 0 and 1 channels used above
    // survive unchanged.
    EXPECT_EQ(own->color, ToColourF(ToColour32({0, 0.5f, 0, 1})));
    const ColourF shared = Holder()._GliterMat->GetColour(GiveColourToFill::kGlitterColour);
    EXPECT_FALSE(shared == (ColourF{1, 0, 1, 1})) << "the shared glitter material never changes";
}

TEST_F(TapPalette, GlitterRegionsEachKeepTheirOwnColour) {
    GiveColourToFill& a = AddRegion("a", {0, 0, 0});
    GiveColourToFill& b = AddRegion("b", {2, 0, 0});
    Pick(Kind::Glitter, {1, 0, 0, 1});
    a.OnPointerPress();
    // Holding the old copy keeps it alive, so the next one cannot be given the same address and
    // look equal by chance.
    eng::MaterialPtr first = a._MYGlit_Mat;
    a.OnPointerPress();
    EXPECT_NE(a._MYGlit_Mat, first) << "every glitter fill makes a fresh copy";
    // Region b is filled after a and in another colour, so if the two shared a material, a would
    // now read blue.
    Pick(Kind::Glitter, {0, 0, 1, 1});
    b.OnPointerPress();
    EXPECT_NE(RendererOf(a).sharedMaterial, RendererOf(b).sharedMaterial);
    EXPECT_EQ(RendererOf(a).sharedMaterial->GetColour(GiveColourToFill::kGlitterColour),
              (ColourF{1, 0, 0, 1}));
    EXPECT_EQ(RendererOf(b).sharedMaterial->GetColour(GiveColourToFill::kGlitterColour),
              (ColourF{0, 0, 1, 1}));
}

TEST_F(TapPalette, PatternThenBrushKeepsTheTiling) {
    GiveColourToFill& region = AddRegion("region", {0, 0, 0});
    auto pattern = std::make_shared<eng::Texture>(4, 4);
    Pick(Kind::Pattern, {1, 1, 1, 1}, pattern);
    region.OnPointerPress();
    // The type value is 1 for a pattern fill and 0 for the plain colour fills, which is how the
    // two are told apart here.
    EXPECT_EQ(region._Material->GetFloat(GiveColourToFill::kType), 1);
    EXPECT_EQ(region._Material->GetTexture(GiveColourToFill::kBaseTex), pattern);
    Pick(Kind::Brush, {0.2f, 0.4f, 0.6f, 1});
    region.OnPointerPress();
    EXPECT_EQ(region._Material->GetFloat(GiveColourToFill::kType), 0);
    EXPECT_EQ(region._Material->GetTexture(GiveColourToFill::kBaseTex), nullptr);
    // The brush removes the pattern's texture but sets no tiling, so 5 by 5 remains from the
    // pattern fill instead of the authored 1 by 1. The pencil below does set its own, 2 by 1.2.
    EXPECT_EQ(region._Material->GetVector(GiveColourToFill::kTiling), (eng::Vec4{5, 5, 0, 0}));
    Pick(Kind::Pencile, {0.2f, 0.4f, 0.6f, 1});
    region.OnPointerPress();
    EXPECT_EQ(region._Material->GetVector(GiveColourToFill::kTiling), (eng::Vec4{2, 1.2f, 0, 0}));
}

TEST_F(TapPalette, ATapOnARegionFillsItAndTheBackPanelBlocksIt) {
    // The region hangs under the game board like the scene's own picture. Its position is local to
    // that parent, so the world position is read back before it is turned into a screen point.
    GiveColourToFill& region = AddRegion("region", {-2.5f, 2.5f, 0}, world.FindByName("GameBoard"));
    const eng::Vec3 at = region.Owner().Position();
    const eng::Vec2 screen = eng::Camera::Main(world)->WorldToScreenPoint({at.x, at.y});
    // Goes the whole way from screen point through the router and collider to the region, unlike
    // the tests that call OnPointerPress. Down and up each get a frame so that both are handled.
    auto tap = [&] {
        world.GetInput().PointerDown(screen);
        world.Frame(kDt);
        world.GetInput().PointerUp(screen);
        world.Frame(kDt);
    };
    auto back = [&] {
        world.GetInput().KeyDown(eng::kKeyBack);
        world.Frame(kDt);
        world.GetInput().KeyUp(eng::kKeyBack);
        world.Frame(kDt);
    };
    Pick(Kind::Brush, {1, 0, 0, 1});
    tap();
    EXPECT_EQ(region._Mycolour, (ColourF{1, 0, 0, 1}));

    back();
    ASSERT_TRUE(world.FindByName("BackPanel"));
    // Blue differs from the red already on the region, so a tap that got past the panel would
    // change the colour.
    Pick(Kind::Brush, {0, 0, 1, 1});
    tap();
    EXPECT_EQ(region._Mycolour, (ColourF{1, 0, 0, 1})) << "blocked behind the back panel";
    back();
    EXPECT_TRUE(region.Owner().GetComponent<eng::PolygonCollider2D>()->Enabled());
    EXPECT_FALSE(world.FindByName("BackPanel"));
    // The same blue is still picked, so only the closed panel and the collider switched back on
    // can explain the new fill.
    tap();
    EXPECT_EQ(region._Mycolour, (ColourF{0, 0, 1, 1}));
}

}  // namespace
}  // namespace Paint
