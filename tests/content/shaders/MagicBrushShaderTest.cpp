/*
 * Runs the magic brush's compute shader on a small render target and a plain reference painter on
 * an ordinary texture, and expects the same pixels from both. The fixture lays the same tinted
 * picture on the two surfaces before each test, and its Paint gives a stroke to both so that they
 * stay in step. Values set on the shader persist between calls, and Bind dispatches at once, so a
 * kernel's inputs have to be set before it. One test works without the fixture, to vary the sizes
 * and split the dispatch into several calls.
 */
#include "content/shaders/MagicBrushShader.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include "engine/gfx/ComputeShader.h"
#include "engine/gfx/RenderTarget.h"
#include "tests/reference/ReferenceMagicBrush.h"

namespace {

using eng::Colour32;
using eng::Vec4;
using PaintTest::ReferenceStroke;

// A small picture with a different colour in every texel.
eng::TexturePtr Picture(int w, int h) {
    // Texel (1, 2) is (31, 174, 21). Larger pictures wrap past a byte, so x = 22 gives 262, stored
    // as 6; since 11 and 13 are odd, columns and rows still differ from each other up to 256 of
    // them.
    auto picture = std::make_shared<eng::Texture>(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            picture->SetPixel(x, y,
                              {std::uint8_t(20 + 11 * x), std::uint8_t(200 - 13 * y),
                               std::uint8_t(7 * (x + y)), 255});
        }
    }
    return picture;
}

constexpr Vec4 kFrost{0.15f, 0.12f, 0.35f, 0.8f};

// The magic brush's shader over a canvas of an odd size (groups overhang it), beside a plain
// texture painted by the reference.
class MagicBrushShaderTest : public ::testing::Test {
protected:
    // With groups of 8 this takes 6 by 4 groups covering 48 by 32, so the last ones reach 3 pixels
    // past the right side and 3 rows past the end.
    static constexpr int kW = 45, kH = 29;

    MagicBrushShaderTest() : target(kW, kH, 24), reference(kW, kH) {
        target.SetRandomWrite(true);
        target.Create();
        // The picture and the shader must exist before Init, which binds one to the other and runs
        // the first kernel. The reference is then given the same background.
        input = Picture(9, 7);
        shader = Content::MakeMagicBrushShader();
        Init();
        PaintTest::ReferenceInitBackground(reference, *input, kFrost);
    }
    // Sets the textures for this kernel and the canvas size, then runs it over the whole canvas.
    // The group counts are rounded up from the kernel's own group size, so the odd edges are
    // covered.
    void Bind(int kernel) {
        shader->SetTexture(kernel, "_Canvas", target);
        shader->SetTexture(kernel, "ImageInput", input);
        shader->SetFloat("_CanvasWidth", kW);
        shader->SetFloat("_CanvasHeight", kH);
        const auto size = shader->GetKernelThreadGroupSizes(kernel);
        shader->Dispatch(kernel, eng::ComputeShader::GroupsFor(kW, size.x),
                         eng::ComputeShader::GroupsFor(kH, size.y), 1);
    }
    // Resets the shader's canvas only. A test that calls it again must also reset the reference,
    // or the two no longer start alike.
    void Init() {
        shader->SetVector("_BackgroundColour", kFrost);
        Bind(shader->FindKernel("InitBackground"));
    }
    // Sends every stroke value each time, so nothing carries over from the stroke before, and then
    // paints the same stroke on the reference.
    void Paint(const ReferenceStroke& s) {
        shader->SetVector("_PreviousMousePosition", s.previous);
        shader->SetVector("_MousePosition", s.current);
        shader->SetBool("_MouseDown", true);
        shader->SetFloat("_BrushSize", s.brushSize);
        shader->SetVector("_BrushColour", s.brushColour);
        shader->SetBool("IsTexturePaintMode", s.texturePaint);
        shader->SetBool("IsColorBlendMode", s.colourBlend);
        shader->SetFloat("_StrokeSmoothingInterval", s.smoothing);
        Bind(shader->FindKernel("Update"));
        PaintTest::ReferenceUpdate(reference, *input, s);
    }
    const eng::Texture& Canvas() { return *target.ColourTexture(); }

    eng::RenderTarget target;
    eng::Texture reference;
    eng::TexturePtr input;
    std::shared_ptr<eng::ComputeShader> shader;
};

TEST_F(MagicBrushShaderTest, InitBackgroundLaysTheColourOverThePicture) {
    EXPECT_EQ(Canvas().GetPixels(), reference.GetPixels());
    // Pixel (0, 0) lies over input texel (0, 0): 80% frost, 20% picture.
    const Colour32 p = Canvas().GetPixel(0, 0);
    // Adding 0.5 before the cut to a byte rounds to nearest. Red is 30.6 + 4 = 34.6, stored as 35;
    // green is 24.48 + 40 = 64.48, stored as 64; blue is 71.4 with nothing from the picture,
    // stored as 71.
    EXPECT_EQ(p, (Colour32{std::uint8_t(0.15f * 255 * 0.8f + 20 * 0.2f + 0.5f),
                           std::uint8_t(0.12f * 255 * 0.8f + 200 * 0.2f + 0.5f),
                           std::uint8_t(0.35f * 255 * 0.8f + 0.5f), 255}));
}

TEST(MagicBrushInitBackground, MatchesTheReferenceOverAnyCanvasWholeOrARowOfGroupsACall) {
    struct Case {
        int canvasW, canvasH, pictureW, pictureH;
        double budgetMs;  // 0: one whole dispatch; tiny: a row of groups a call
    };
    // Covers a picture stretched up, one shrunk down and one of the canvas's own size. The 64 by
    // 48 canvas is made of whole groups; the others have groups that overhang.
    const Case cases[] = {{45, 29, 9, 7, 0},   {45, 29, 9, 7, 1e-9}, {13, 6, 40, 22, 0},
                          {13, 6, 40, 22, 1e-9}, {64, 48, 64, 48, 1e-9}};
    for (const Case& c : cases) {
        eng::RenderTarget target(c.canvasW, c.canvasH, 24);
        target.SetRandomWrite(true);
        const eng::TexturePtr input = Picture(c.pictureW, c.pictureH);
        eng::Texture reference(c.canvasW, c.canvasH);
        PaintTest::ReferenceInitBackground(reference, *input, kFrost);

        // The budget is a static setting shared by all compute shaders, so it is set back to 0
        // below, or later tests would dispatch only in part.
        eng::ComputeShader::SetDispatchBudget(c.budgetMs);
        const auto shader = Content::MakeMagicBrushShader();
        const int kernel = shader->FindKernel("InitBackground");
        shader->SetVector("_BackgroundColour", kFrost);
        shader->SetTexture(kernel, "_Canvas", target);
        shader->SetTexture(kernel, "ImageInput", input);
        shader->SetFloat("_CanvasWidth", float(c.canvasW));
        shader->SetFloat("_CanvasHeight", float(c.canvasH));
        // With a tiny budget this call can return with rows still to do. The loop after it
        // finishes them before any pixel is read.
        shader->Dispatch(kernel, eng::ComputeShader::GroupsFor(c.canvasW, 8),
                         eng::ComputeShader::GroupsFor(c.canvasH, 8), 1);
        while (eng::ComputeShader::Unfinished()) eng::ComputeShader::DispatchMore();
        eng::ComputeShader::SetDispatchBudget(0);
        EXPECT_EQ(target.ColourTexture()->GetPixels(), reference.GetPixels())
            << c.canvasW << "x" << c.canvasH << " over " << c.pictureW << "x" << c.pictureH
            << ", budget " << c.budgetMs;
    }
}

TEST_F(MagicBrushShaderTest, AShortStrokeInEachModeMatchesThePlainReference) {
    struct Mode {
        const char* name;
        bool texture, blend;
    };
    const Mode modes[] = {{"brush colour", false, false},
                          {"colour blend", false, true},
                          {"texture reveal", true, false},
                          {"texture reveal blended", true, true}};
    for (const Mode& mode : modes) {
        // Every mode starts from a fresh background on both surfaces, so a mismatch belongs to the
        // mode named in the message.
        Init();
        PaintTest::ReferenceInitBackground(reference, *input, kFrost);
        const auto blank = Canvas().GetPixels();
        ReferenceStroke s{{6, 5, 0, 0}, {31, 19, 0, 0}, 9,   {0.9f, 0.3f, 0.1f, 1},
                          mode.texture, mode.blend,     0.3f};
        Paint(s);
        // The second stroke starts where the first ended, as a moving pointer's would, with a
        // wider brush.
        s.previous = s.current;
        s.current = {38, 24, 0, 0};
        s.brushSize = 14;
        Paint(s);
        // Wide, steep, flat, and a dab that does not move, each partly off the canvas.
        for (const auto& [from, to, size] :
             {std::tuple{Vec4{-5, 30, 0, 0}, Vec4{20, -8, 0, 0}, 30.0f},
              std::tuple{Vec4{22.3f, -4, 0, 0}, Vec4{23.1f, 40, 0, 0}, 7.0f},
              std::tuple{Vec4{-9, 12.2f, 0, 0}, Vec4{60, 12.7f, 0, 0}, 5.0f},
              std::tuple{Vec4{44, 3, 0, 0}, Vec4{44, 3, 0, 0}, 17.0f}}) {
            // These strokes pile up on the same canvas, so the blending modes also mix with paint
            // from earlier strokes, and a slip in any of them can reach the final comparison.
            s.previous = from;
            s.current = to;
            s.brushSize = size;
            Paint(s);
        }
        // Needed beside the comparison below, which would also pass if neither side painted
        // anything.
        EXPECT_NE(Canvas().GetPixels(), blank) << mode.name << " paints";
        EXPECT_EQ(Canvas().GetPixels(), reference.GetPixels()) << mode.name;
    }
}

TEST_F(MagicBrushShaderTest, ColoursUnderTheStrokeAreTheModesOwn) {
    const Colour32 before = Canvas().GetPixel(20, 10);
    // Pixel (20, 10) has its centre at (20.5, 10.5), right on the stroke's line and far from both
    // ends, so it is fully covered.
    Paint({{10, 10.5f, 0, 0}, {30, 10.5f, 0, 0}, 8, {1, 0, 0, 1}, false, false, 0.1f});
    EXPECT_EQ(Canvas().GetPixel(20, 10), (Colour32{255, 0, 0, 255})) << "covered by the brush";
    EXPECT_NE(Canvas().GetPixel(20, 10), before);

    Paint({{10, 20.5f, 0, 0}, {30, 20.5f, 0, 0}, 8, {1, 0, 0, 1}, true, false, 0.1f});
    // The pixel centre is scaled to the picture and cut down: 20.5 * 9 / 45 = 4.1 and 20.5 * 7 /
    // 29 = 4.95, so texel (4, 4) must show.
    const int ix = static_cast<int>(20.5f * 9 / kW), iy = static_cast<int>(20.5f * 7 / kH);
    EXPECT_EQ(Canvas().GetPixel(20, 20), input->GetPixel(ix, iy)) << "the hidden picture shows";

    // Read just before the blended stroke, so it holds whatever the earlier strokes left there.
    const Colour32 was = Canvas().GetPixel(20, 4);
    Paint({{10, 4.5f, 0, 0}, {30, 4.5f, 0, 0}, 6, {1, 1, 1, 1}, false, true, 0.1f});
    const Colour32 mixed = Canvas().GetPixel(20, 4);
    // If red was 43, the mix is (255 + 43) / 2 = 149; one step either way is allowed for rounding.
    EXPECT_NEAR(mixed.r, (255 + was.r) / 2.0, 1) << "half the brush, half what was there";
    EXPECT_NEAR(mixed.b, (255 + was.b) / 2.0, 1);
}

TEST_F(MagicBrushShaderTest, AFastStrokeLeavesNoGapsAndNothingOutsideItsBoxChanges) {
    const auto before = Canvas().GetPixels();
    // Clears the change recorded while the background was laid, so that the pending change read
    // later comes from this stroke alone.
    target.ColourTexture()->TakeChanged();
    Paint({{2, 14.5f, 0, 0}, {43, 14.5f, 0, 0}, 4, {0, 0, 0, 1}, false, false, 0.1f});
    // One call moves a brush of size 4 across 41 pixels, so the row is solid only if the shader
    // fills the path between the two positions.
    for (int x = 2; x < 43; ++x) EXPECT_EQ(Canvas().GetPixel(x, 14), (Colour32{0, 0, 0, 255})) << x;
    const auto after = Canvas().GetPixels();
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            // Rows 11 to 17 are left out of the check as the stroke's surroundings; everything
            // beyond them must keep its old pixels.
            if (y < 11 || y > 17) {
                EXPECT_EQ(after[x + y * kW], before[x + y * kW]) << x << "," << y;
            }
        }
    }
    // Only the groups the stroke reached are uploaded: rows 8..23 (groups of 8).
    const eng::RectInt changed = target.ColourTexture()->PendingChange();
    // A start of 8 and a height of 8 mean rows 8 to 15, the single row of groups that holds the
    // stroke's line at 14.5.
    EXPECT_EQ(changed.y, 8);
    EXPECT_EQ(changed.h, 8);
}

TEST_F(MagicBrushShaderTest, WithThePointerNotDownOrFarOffNothingIsPainted) {
    const auto before = Canvas().GetPixels();
    // Both strokes lie wholly off the canvas, the second at huge coordinates, and neither may mark
    // an edge pixel.
    Paint({{-500, -500, 0, 0}, {-400, -450, 0, 0}, 40, {1, 0, 0, 1}, false, false, 0.1f});
    Paint({{1e9f, 1e9f, 0, 0}, {2e9f, 1e9f, 0, 0}, 40, {1, 0, 0, 1}, false, false, 0.1f});
    EXPECT_EQ(Canvas().GetPixels(), before);
    // Set by hand because Paint always presses the pointer. Brush size 40 and red remain from the
    // last stroke, and the path from (5, 5) to (20, 20) crosses the canvas, so only this flag
    // keeps the pixels unchanged.
    shader->SetBool("_MouseDown", false);
    shader->SetVector("_PreviousMousePosition", {5, 5, 0, 0});
    shader->SetVector("_MousePosition", {20, 20, 0, 0});
    Bind(shader->FindKernel("Update"));
    EXPECT_EQ(Canvas().GetPixels(), before);
}

}  // namespace
