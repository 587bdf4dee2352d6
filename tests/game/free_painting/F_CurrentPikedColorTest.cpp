// The free-painting current tool: what each pick sets on the canvas and on CamSpriteRend.

#include "game/free_painting/F_CurrentPikedColor.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/SpriteRenderer.h"
#include "game/free_painting/F_Drawable.h"
#include "game/free_painting/MouseTracker.h"
#include "tests/support/FreeCanvasWorld.h"

namespace Paint {
namespace {

using Kind = PaintUtility::ColourObjType;

// Makes a 32 by 32 texture of a single colour, so a test can tell from the canvas pixels which
// texture a pick has used. The tests here call _PickedColour directly on the holder and then
// compare what it passed on to the canvas (pen colour, kind and pattern pixels) and to the paper's
// material. Picks build on each other within a test, and some checks are about what an earlier
// pick leaves behind.
eng::TexturePtr Named(const char* name, Colour32 c) {
    auto t = std::make_shared<eng::Texture>(32, 32, c);
    t->SetName(name);
    return t;
}

struct FreePick : ::testing::Test {
    testsupport::FreeCanvasWorld<F_Drawable, MouseTracker> w;
    // Refers into w, so w must stay declared above it: members are initialised in the order of
    // their declaration.
    F_Drawable& canvas = *w.canvas;
    F_CurrentPikedColor* holder = nullptr;
    eng::TexturePtr crayonGrain = Named("crayon grain", {200, 200, 200, 255});
    eng::TexturePtr pencilGrain = Named("pencil grain", {100, 100, 100, 255});
    eng::TexturePtr dots = Named("dots", {10, 20, 30, 40});

    void SetUp() override {
        canvas.CamSpriteRend = w.paper;
        holder = &w.world.CreateObject("Holder").AddComponent<F_CurrentPikedColor>();
        // Crayon and pencil picks pass no texture of their own, so both grains must be set before
        // the first pick.
        holder->_CryonColourTex = crayonGrain;
        holder->_PencilColourTex = pencilGrain;
    }
    // The canvas keeps its pattern as 712500 pixels whatever the size of the source. A source of
    // one colour keeps that colour when resized, so the expected pixels are that many copies of
    // it.
    std::vector<Colour32> Resampled(Colour32 c) const { return std::vector<Colour32>(712500, c); }
};

TEST_F(FreePick, StartsWhiteAndFindsTheCanvas) {
    // No frame has run since the holder was added, so it must have found the canvas by the time
    // AddComponent returned.
    EXPECT_EQ(holder->DrwaScript, &canvas);
    EXPECT_EQ(holder->_CurrentPickedcolor, (Colour32{255, 255, 255, 255}));
}

TEST_F(FreePick, ACrayonSetsPenKindGrainAndTheMaterialColour) {
    holder->_PickedColour({1, 0, 0, 1}, Kind::Crayon, nullptr);
    EXPECT_EQ(canvas.Pen_Colour, (Colour32{255, 0, 0, 255}));
    EXPECT_EQ(canvas._CurrentUsedType, Kind::Crayon);
    EXPECT_EQ(canvas._patternTexPixel, Resampled({200, 200, 200, 255}));
    EXPECT_EQ(w.paper->material()->color, (eng::ColourF{1, 0, 0, 1}));
    // The material gets the grain texture itself, while the canvas gets resampled pixels; a crayon
    // pick has to set both.
    EXPECT_EQ(w.paper->material()->GetTexture("_BaseTex"), crayonGrain);

    holder->_PickedColour({0, 0, 1, 1}, Kind::Pencile, nullptr);
    EXPECT_EQ(canvas._CurrentUsedType, Kind::Pencile);
    EXPECT_EQ(canvas._patternTexPixel, Resampled({100, 100, 100, 255}));
    // A second crayon pick rebuilds the grain pixels from the crayon grain again.
    holder->_PickedColour({0, 1, 0, 1}, Kind::Crayon, nullptr);
    EXPECT_EQ(canvas._patternTexPixel, Resampled({200, 200, 200, 255}));
}

TEST_F(FreePick, ThePickedAlphaNeverReachesThePen) {
    holder->_PickedColour(ToColourF(Colour32{51, 102, 153, 0}), Kind::Brush, nullptr);
    // The pen is forced to alpha 255, as a swatch colour with alpha 0 would otherwise paint
    // nothing visible. The holder still keeps the colour as picked, alpha 0 included.
    EXPECT_EQ(canvas.Pen_Colour, (Colour32{51, 102, 153, 255}));
    EXPECT_EQ(canvas._CurrentUsedType, Kind::Brush);
    EXPECT_EQ(holder->_CurrentPickedcolor, (Colour32{51, 102, 153, 0}));
}

TEST_F(FreePick, APatternPaintsItsPixelsWithAWhitePen) {
    holder->_PickedColour({0.2f, 0.3f, 0.4f, 1}, Kind::Pattern, dots);
    // The picked colour is dropped in favour of white, so the pattern shows in its own colours.
    // Its alpha of 40 is kept in the pixels, unlike the alpha of a picked colour.
    EXPECT_EQ(canvas.Pen_Colour, (Colour32{255, 255, 255, 255}));
    EXPECT_EQ(canvas._CurrentUsedType, Kind::Pattern);
    EXPECT_EQ(canvas._patternTexPixel, Resampled({10, 20, 30, 40}));
    // A brush after it leaves the pattern pixels in place.
    holder->_PickedColour({0, 0, 0, 1}, Kind::Brush, nullptr);
    EXPECT_EQ(canvas._patternTexPixel, Resampled({10, 20, 30, 40}));
}

TEST_F(FreePick, TheEraserPaintsItsOwnColourOpaque) {
    holder->_PickedColour(ToColourF(Colour32{250, 250, 245, 128}), Kind::Eraser, nullptr);
    EXPECT_EQ(canvas.Pen_Colour, (Colour32{250, 250, 245, 255}));
    EXPECT_EQ(canvas._CurrentUsedType, Kind::Eraser);
    // A stroke that starts and ends at one point makes a dot. It has to be applied before the
    // texture is read, because the stroke by itself just marks pixels.
    canvas.ColourBetween({300, 300}, {300, 300}, 2, canvas.Pen_Colour);
    canvas.ApplyMarkedPixelChanges();
    EXPECT_EQ(canvas.drawable_texture->GetPixel(300, 300), (Colour32{250, 250, 245, 255}));
}

TEST_F(FreePick, GlitterChangesNothingOnTheCanvas) {
    holder->_PickedColour({1, 0, 0, 1}, Kind::Crayon, nullptr);
    holder->_PickedColour({0, 1, 0, 1}, Kind::Glitter, dots);
    // The pen and kind are still those of the crayon pick, while the holder records Glitter, so
    // after this pick the two kinds differ.
    EXPECT_EQ(canvas.Pen_Colour, (Colour32{255, 0, 0, 255}));
    EXPECT_EQ(canvas._CurrentUsedType, Kind::Crayon);
    EXPECT_EQ(holder->_ColorObjType, Kind::Glitter);
}

TEST_F(FreePick, APatternSwatchWithoutItsTextureWarnsOnceNamingIt) {
    eng::Object& swatch = w.world.CreateObject("Pattern_Content7");
    // The warning takes its name from previousColor, so the swatch must be set there before the
    // pick.
    holder->previousColor = &swatch;
    // Created after the setup, so the count of one covers this pick alone.
    eng::LogCapture log;
    holder->_PickedColour({1, 1, 1, 1}, Kind::Pattern, nullptr);
    EXPECT_EQ(log.Warnings(), 1);
    EXPECT_TRUE(log.Contains("Pattern_Content7"));
    // The missing texture gives a full-sized pattern of transparent pixels, not an empty list or
    // the pixels of an earlier pick.
    EXPECT_EQ(canvas._patternTexPixel, Resampled({0, 0, 0, 0}));
}

}  // namespace
}  // namespace Paint
