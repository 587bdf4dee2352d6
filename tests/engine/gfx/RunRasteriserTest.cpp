/*
 * Checks the drawing of quads into a framebuffer by comparing ways of drawing that must agree to
 * the last bit. Item() builds a draw item that the tests then bend: they move, shear, tint or flip
 * it, recompute its bounds, and pass it to Draw with an area clipped to the framebuffer. A second
 * drawing takes a slower or different path, such as a hand-written shader, taps per pixel, no row
 * spans or many small boxes, and the pixels are compared exactly. Since two blank pictures also
 * agree, these tests check as well that something was drawn. The rest cover Fill, Stretch and the
 * texture's row spans.
 */
#include "engine/gfx/RunRasteriser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gfx/Renderer.h"

namespace {

using eng::Colour32;
using eng::RectInt;

constexpr Colour32 kBar{1, 2, 3, 255};
constexpr Colour32 kClear{9, 9, 9, 255};
// Marks pixels that a call must not touch. It differs from both paints, so a stray write of either
// shows.
constexpr Colour32 kUnset{7, 7, 7, 7};

// `texture` stretched over the w x h screen pixels from (x, y), drawn by `shader`.
eng::DrawItem Item(eng::TexturePtr texture, int x, int y, int w, int h,
                   const eng::Shader& shader = eng::Shaders::Default()) {
    eng::DrawItem item;
    // The size is read before the texture is moved into the item on the next line; after that the
    // parameter is empty.
    item.source = {0, 0, texture->Width(), texture->Height()};
    item.texture = std::move(texture);
    // Maps the unit square to the screen: (0, 0) goes to (x, y) and (1, 1) to (x + w, y + h).
    item.toScreen = {static_cast<float>(w), 0, 0, static_cast<float>(h), static_cast<float>(x),
                     static_cast<float>(y)};
    item.tint = {1, 1, 1, 1};
    item.material = eng::Renderer::DefaultMaterial();
    item.materialColour = item.material->color;
    // Only the address is kept, so a shader passed in has to outlive the item.
    item.shader = &shader;
    // Worked out from toScreen as it is now. A test that changes toScreen afterwards must compute
    // the bounds again, or the quad is clipped to its old place.
    item.bounds = item.ScreenBox(0, 0, 1, 1);
    return item;
}

TEST(RunRasteriser, FillPaintsTheViewClearAndTheRestBars) {
    struct Case {
        std::string what;
        RectInt area, view;
    };
    // In the second case the area is x 3 to 7, y 0 to 2 and the view x 2 to 5, y 1 to 4: pixel (3,
    // 1) is in both and gets kClear, (3, 0) is outside the view and gets kBar, and (2, 1) is
    // outside the area and stays as it was.
    const std::vector<Case> cases = {
        {"the whole screen, view in the middle", {0, 0, 8, 6}, {2, 1, 4, 4}},
        {"part of the screen across the view's edge", {3, 0, 5, 3}, {2, 1, 4, 4}},
        {"no view (no camera)", {0, 0, 8, 6}, {}},
        {"the view is the screen", {1, 1, 3, 3}, {0, 0, 8, 6}},
    };
    for (const Case& c : cases) {
        eng::Texture fb(8, 6, kUnset);
        eng::RunRasteriser::Fill(fb, c.area, c.view, kBar, kClear);
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 8; ++x) {
                const bool inArea =
                    x >= c.area.x && x < c.area.Right() && y >= c.area.y && y < c.area.Top();
                const bool inView =
                    x >= c.view.x && x < c.view.Right() && y >= c.view.y && y < c.view.Top();
                // The area is asked first: a pixel of the view that lies outside the area is left
                // alone. An empty view holds no pixel, so then the whole area becomes bars.
                const Colour32 want = !inArea ? kUnset : inView ? kClear : kBar;
                EXPECT_EQ(fb.GetPixel(x, y), want) << c.what << " at " << x << "," << y;
            }
        }
    }
}

TEST(RunRasteriser, TexelPerPixelQuadCopiesItsTexelsAndStaysInItsArea) {
    auto texture = std::make_shared<eng::Texture>(3, 2);
    for (int i = 0; i < 6; ++i) {
        // Each texel has a red of its own, 0 to 200 in steps of 40, so a swapped or shifted texel
        // cannot pass for the right one.
        texture->SetPixel(i % 3, i / 3, {static_cast<std::uint8_t>(40 * i), 100, 200, 255});
    }
    eng::Texture fb(8, 6, kClear);
    eng::RunRasteriser rasteriser;
    const eng::DrawItem item = Item(texture, 2, 1, 3, 2);
    // Only the left two columns of the quad are asked for.
    rasteriser.Draw(item, {0, 0, 4, 6}, {fb, {}, 0});
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x) {
            // The quad covers columns 2 to 4, but the area ends before column 4, so that one keeps
            // the background.
            const bool drawn = x >= 2 && x < 4 && y >= 1 && y < 3;
            const Colour32 want = drawn ? texture->GetPixel(x - 2, y - 1) : kClear;
            EXPECT_EQ(fb.GetPixel(x, y), want) << x << "," << y;
        }
    }
}

TEST(RunRasteriser, HalfCoveredEdgePixelsAndHalfAlphaBlend) {
    eng::Texture fb(6, 3, Colour32{0, 0, 0, 255});
    eng::RunRasteriser rasteriser;
    // A half-transparent white texel stretched over pixels 1..3 and the left half of pixel 4.
    auto texture = std::make_shared<eng::Texture>(1, 1, Colour32{255, 255, 255, 128});
    eng::DrawItem item = Item(texture, 1, 0, 1, 3);
    // Item() takes whole pixels, so the fractional width is set here: the quad now runs from 1 to
    // 4.5. The bounds must follow, or pixel 4 would be cut off.
    item.toScreen.a = 3.5f;
    item.bounds = item.ScreenBox(0, 0, 1, 1);
    // Tells the rasteriser that the quad has a single texel colour; uniformTexel has to be set
    // with it to the colour the texture holds.
    item.uniform = true;
    item.uniformTexel = texture->GetPixel(0, 0);
    rasteriser.Draw(item, item.bounds.Intersect({0, 0, 6, 3}), {fb, {}, 0});
    EXPECT_EQ(fb.GetPixel(0, 1), (Colour32{0, 0, 0, 255}));
    // Full coverage: white at alpha 128 over black gives 128. Pixel 4 below is covered by half,
    // which halves the weight to 64, and the opaque background keeps its alpha of 255 in both.
    EXPECT_EQ(fb.GetPixel(2, 1), (Colour32{128, 128, 128, 255}));
    EXPECT_EQ(fb.GetPixel(4, 1), (Colour32{64, 64, 64, 255}));
    EXPECT_EQ(fb.GetPixel(5, 1), (Colour32{0, 0, 0, 255}));
}

TEST(RunRasteriser, ShaderPathAndFusedPathDrawTheSame) {
    // The default shader's arithmetic, called as any game shader is.
    const eng::Shader byHand{
        "Test/TintByHand",
        [](const eng::ShadeContext& ctx, const eng::ShadeSpan& span) {
            const eng::ColourF m = ctx.material.color, t = ctx.tint;
            for (int i = 0; i < span.count; ++i) {
                const eng::ColourF c = span.texel[i];
                // Texel times tint times material colour, channel by channel. As this is a shader
                // object other than the default one, the rasteriser has to call it and cannot use
                // its fused loop.
                span.out[i] = {c.r * t.r * m.r, c.g * t.g * m.g, c.b * t.b * m.b, c.a * t.a * m.a};
            }
        },
        false, false};
    auto texture = std::make_shared<eng::Texture>(5, 4);
    for (int i = 0; i < 20; ++i) {
        texture->SetPixel(
            i % 5, i / 5,
            {static_cast<std::uint8_t>(13 * i), static_cast<std::uint8_t>(255 - 9 * i), 90,
             static_cast<std::uint8_t>(i % 3 == 0 ? 255 : 20 * i)});
    }
    eng::RunRasteriser rasteriser;
    eng::Texture fused(40, 30, kClear), shaded(40, 30, kClear);
    eng::DrawItem item = Item(texture, 3, 2, 31, 23);
    item.toScreen.c = 4.5f;  // sheared, so every pixel is filtered
    // The shear moves the quad's outline, so the box is taken again before it is clipped to the
    // framebuffer.
    item.bounds = item.ScreenBox(0, 0, 1, 1).Intersect({0, 0, 40, 30});
    item.tint = {0.9f, 0.7f, 1, 0.8f};
    rasteriser.Draw(item, item.bounds, {fused, {}, 0});
    // Only the shader is swapped between the two drawings, so any difference comes from the path
    // taken.
    item.shader = &byHand;
    rasteriser.Draw(item, item.bounds, {shaded, {}, 0});
    EXPECT_EQ(fused.GetPixels(), shaded.GetPixels());
    // Guards against both paths agreeing because neither drew anything.
    EXPECT_NE(fused.GetPixels(), eng::Texture(40, 30, kClear).GetPixels());
}

TEST(RunRasteriser, StretchFillsTheAreaWithTheSource) {
    eng::Texture fb(8, 6, kUnset);
    eng::RunRasteriser::Stretch(eng::Texture(2, 2, Colour32{10, 20, 30, 255}), fb, {2, 1, 4, 4});
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 2 && x < 6 && y >= 1 && y < 5;
            const Colour32 want = inside ? Colour32{10, 20, 30, 255} : kUnset;
            EXPECT_EQ(fb.GetPixel(x, y), want) << x << "," << y;
        }
    }
    // Nothing to stretch, or nowhere to: the framebuffer is left alone.
    eng::RunRasteriser::Stretch(eng::Texture(0, 0), fb, {0, 0, 8, 6});
    // An empty area, following the empty source just before. The checks below find the outside
    // still unset and the inside still holding the first stretch.
    eng::RunRasteriser::Stretch(eng::Texture(2, 2), fb, {});
    EXPECT_EQ(fb.GetPixel(0, 0), kUnset);
    EXPECT_EQ(fb.GetPixel(3, 3), (Colour32{10, 20, 30, 255}));
}

}  // namespace

namespace {

// Rows with clear ends of every length (some wholly clear, some wholly opaque) drawn at many
// scales, offsets and both ways round, by the fused loop and by a shader that keeps clear
// texels clear: skipping the clear ends by the texture's row spans changes no pixel.
TEST(RunRasteriser, SkippingClearRowEndsChangesNothing) {
    const eng::Shader keepsClear{"Test/KeepsClear",
                                 [](const eng::ShadeContext& ctx, const eng::ShadeSpan& span) {
                                     for (int i = 0; i < span.count; ++i) {
                                         const eng::ColourF c = span.texel[i];
                                         // The colours are changed but alpha is passed on as it
                                         // came, so a clear texel stays clear. That is what allows
                                         // its pixels to be skipped without a visible difference.
                                         span.out[i] = {c.r * ctx.tint.r, c.g, 1 - c.b, c.a};
                                     }
                                 },
                                 false, false, true};
    std::vector<Colour32> pixels;
    std::uint32_t seed = 7;
    // A small generator with a fixed seed, so each run of the test gets the same texture and a
    // failure can be repeated.
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 16;
    };
    constexpr int kW = 23, kH = 17;
    for (int y = 0; y < kH; ++y) {
        // Every fifth row starts at kW, past its last column, so no texel of it is inside and the
        // row is wholly clear.
        const int first = y % 5 == 0 ? kW : static_cast<int>(next() % kW);
        // The end is exclusive and lies between first and kW; where it equals first, the row is
        // clear as well. Rows 3 and 10 are given a fixed end that leaves at least the last texel
        // clear.
        const int last = y % 7 == 3 ? kW - 1 : first + static_cast<int>(next() % (kW - first + 1));
        for (int x = 0; x < kW; ++x) {
            const bool inside = x >= first && x < last;
            // Clear texels keep random red and green and only their alpha is 0, so a skip that
            // wrongly changed the filtering next to them would show in the colours.
            pixels.push_back({static_cast<std::uint8_t>(next()), static_cast<std::uint8_t>(next()),
                              90, static_cast<std::uint8_t>(inside ? 40 + next() % 216 : 0)});
        }
    }
    auto spanned = std::make_shared<eng::Texture>(kW, kH, pixels);
    spanned->RefreshOpaqueSpans();
    // Both textures hold the same pixels; only this one has spans, and their presence is what
    // turns the skipping on. Without the two assertions, the test could compare one path with
    // itself.
    ASSERT_NE(spanned->OpaqueSpans(), nullptr);
    auto plain = std::make_shared<eng::Texture>(kW, kH, pixels);
    ASSERT_EQ(plain->OpaqueSpans(), nullptr);  // never refreshed: drawn without skipping

    struct Placement {
        float x, w;
    };
    // Start and width in pixels. A negative width flips the quad: {40, -23} covers 17 to 40. The
    // last two run over the left and right edges of the 90-pixel framebuffer.
    const Placement placements[] = {{3, 23},       {3.5f, 23}, {2.25f, 61.3f},
                                    {1, 9.7f},     {40, -23},  {52.6f, -37},
                                    {0.4f, 77.7f}, {-8, 70},   {10, 230.5f}};
    int drew = 0;
    for (const eng::Shader* shader : {&eng::Shaders::Default(), &keepsClear}) {
        for (const Placement& p : placements) {
            eng::Texture skipping(90, 40, kClear), whole(90, 40, kClear);
            for (auto [texture, target] : {std::pair{spanned, &skipping}, {plain, &whole}}) {
                eng::DrawItem item = Item(texture, 0, 3, 1, 31, *shader);
                // Width and start are put in here because Item() takes whole numbers only; the
                // rows stay fixed at 31 pixels for 17 texel rows.
                item.toScreen.a = p.w;
                item.toScreen.tx = p.x;
                item.bounds = item.ScreenBox(0, 0, 1, 1).Intersect({0, 0, 90, 40});
                eng::RunRasteriser::Draw(item, item.bounds, {*target, {}, 0});
            }
            EXPECT_EQ(skipping.GetPixels(), whole.GetPixels()) << p.x << " " << p.w;
            drew += skipping.GetPixels() != eng::Texture(90, 40, kClear).GetPixels();
        }
    }
    // Two shaders times nine placements, so each of the drawings left a mark.
    EXPECT_EQ(drew, 18);
}

// A pixel's value is a function of where it is, never of the area being redrawn: the same
// items drawn box by box (boxes starting anywhere, across run boundaries) give exactly the
// pixels of one whole drawing, through the fused loops and the shader path alike.
TEST(RunRasteriser, DrawingInBoxesGivesThePixelsOfOneWholeDrawing) {
    const eng::Shader keepsClear{"Test/KeepsClearBoxes",
                                 [](const eng::ShadeContext&, const eng::ShadeSpan& span) {
                                     for (int i = 0; i < span.count; ++i) {
                                         const eng::ColourF c = span.texel[i];
                                         span.out[i] = {c.g, c.r, c.b, c.a};
                                     }
                                 },
                                 false, false, true};
    std::vector<Colour32> pixels;
    for (int i = 0; i < 13 * 7; ++i) {
        pixels.push_back({static_cast<std::uint8_t>(37 * i), static_cast<std::uint8_t>(91 * i + 5),
                          static_cast<std::uint8_t>(i * i), static_cast<std::uint8_t>(60 + 7 * i)});
    }
    auto texture = std::make_shared<eng::Texture>(13, 7, pixels);
    auto plain = std::make_shared<eng::Texture>(3, 3, Colour32{200, 40, 90, 160});
    constexpr int kW = 700, kH = 24;
    std::vector<eng::DrawItem> items;
    items.push_back(Item(texture, 0, 0, kW, kH));                 // stretched past one run
    items.push_back(Item(texture, -40, 3, 613, 17, keepsClear));  // shaded, off the left edge
    items.push_back(Item(plain, 5, 2, 650, 19));                  // one colour, soft edges
    items.back().toScreen.tx = 5.3f;
    items.push_back(Item(texture, 30, 1, 500, 20));
    items.back().toScreen.c = 3.7f;  // sheared
    items.back().toScreen.tx = 30.6f;
    // The bounds are computed only now, after the fractional starts and the shear have been set
    // above.
    for (eng::DrawItem& item : items) {
        item.bounds = item.ScreenBox(0, 0, 1, 1).Intersect({0, 0, kW, kH});
    }
    // Draws the items in list order inside one box. They are partly transparent and overlap, so
    // the order has to be the same in every box, and an item that misses the box is left out.
    auto drawIn = [&](eng::Texture& fb, const RectInt& box) {
        for (const eng::DrawItem& item : items) {
            const RectInt area = item.bounds.Intersect(box);
            if (!area.Empty()) eng::RunRasteriser::Draw(item, area, {fb, {}, 0});
        }
    };
    eng::Texture whole(kW, kH, kClear);
    drawIn(whole, {0, 0, kW, kH});
    // Edges of the boxes: ten column edges and five row edges make 9 x 4 = 36 boxes that cover the
    // screen without overlapping. An overlap would blend the half-clear items twice. The cuts at
    // 255, 256, 511 and 513 lie at or next to multiples of 256.
    const int columns[] = {0, 1, 37, 255, 256, 300, 511, 513, 640, kW};
    const int rows[] = {0, 5, 6, 19, kH};
    eng::Texture boxes(kW, kH, kClear);
    for (size_t c = 0; c + 1 < std::size(columns); ++c) {
        for (size_t r = 0; r + 1 < std::size(rows); ++r) {
            drawIn(boxes,
                   {columns[c], rows[r], columns[c + 1] - columns[c], rows[r + 1] - rows[r]});
        }
    }
    int differing = 0;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) differing += whole.GetPixel(x, y) != boxes.GetPixel(x, y);
    }
    EXPECT_EQ(differing, 0);
    EXPECT_NE(whole.GetPixels(), eng::Texture(kW, kH, kClear).GetPixels());
}

// Unturned quads at fractional places and scales (flipped, clipped at every screen edge, a
// few pixels or several runs wide, from a part of the texture), tinted and half clear, by the
// fused loop and the shader path: the taps worked out once a column give every pixel exactly
// as working them out pixel by pixel does.
TEST(RunRasteriser, ColumnTapsDrawEveryPixelAsTapsPerPixelDo) {
    const eng::Shader swapped{"Test/SwapsChannels",
                              [](const eng::ShadeContext& ctx, const eng::ShadeSpan& span) {
                                  for (int i = 0; i < span.count; ++i) {
                                      const eng::ColourF c = span.texel[i];
                                      span.out[i] = {c.b, c.r * ctx.tint.g, c.g, c.a};
                                  }
                              },
                              false, false};
    std::vector<Colour32> pixels;
    for (int i = 0; i < 13 * 9; ++i) {
        // The first test wins: texel 28 divides by both 4 and 7 and is opaque. The remaining
        // texels get a wrapped, nonzero alpha, so opaque, clear and partial texels lie side by
        // side.
        const std::uint8_t alpha = i % 4 == 0   ? 255
                                   : i % 7 == 0 ? 0
                                                : static_cast<std::uint8_t>(31 * i);
        pixels.push_back({static_cast<std::uint8_t>(53 * i), static_cast<std::uint8_t>(200 - i),
                          static_cast<std::uint8_t>(i % 5 == 0 ? 90 : 7 * i), alpha});
    }
    auto texture = std::make_shared<eng::Texture>(13, 9, pixels);
    constexpr int kW = 600, kH = 40;
    struct Case {
        std::string what;
        float x, y, w, h;
        RectInt source;
        eng::ColourF tint;
    };
    const RectInt all{0, 0, 13, 9};
    const eng::ColourF white{1, 1, 1, 1}, faded{0.8f, 0.6f, 1, 0.55f};
    // For the flipped case the start is the high edge: x runs from 70.8 down to 43.35. The huge
    // one spans -30.5 to 1080.6, so it starts off the screen and covers the full width of 600.
    const std::vector<Case> cases = {
        {"a brush-sized sprite at a fractional place", 20.37f, 3.61f, 31.3f, 29.9f, all, white},
        {"the same, tinted and half clear", 20.37f, 3.61f, 31.3f, 29.9f, all, faded},
        {"flipped both ways", 70.8f, 35.2f, -27.45f, -30.1f, all, white},
        {"across the left and bottom edges", -9.3f, -5.7f, 40.2f, 21.4f, all, faded},
        {"across the right and top edges", 571.6f, 22.25f, 55.5f, 33.3f, all, white},
        {"tiny", 300.4f, 10.9f, 2.6f, 1.7f, all, white},
        {"smaller than a texel a pixel", 200.1f, 5.5f, 7.3f, 4.45f, all, faded},
        {"huge, over several runs", -30.5f, -120.25f, 1111.1f, 333.3f, all, white},
        {"from a part of the texture", 100.75f, 2.2f, 47.9f, 33.6f, {2, 1, 9, 5}, faded},
        {"a texel a pixel across, filtered down", 400.5f, 4, 13, 27.5f, all, white},
    };
    int drew = 0;
    for (const eng::Shader* shader : {&eng::Shaders::Default(), &swapped}) {
        for (const Case& c : cases) {
            // The place and size given here are only a filler, replaced two lines on by the
            // fractional ones of the case.
            eng::DrawItem item = Item(texture, 0, 0, 1, 1, *shader);
            // Covers a part of the texture in one case, so the filter's taps at the quad's edges
            // are compared there as well.
            item.source = c.source;
            item.toScreen = {c.w, 0, 0, c.h, c.x, c.y};
            item.tint = c.tint;
            item.bounds = item.ScreenBox(0, 0, 1, 1).Intersect({0, 0, kW, kH});
            eng::Texture byColumn(kW, kH, kClear), byPixel(kW, kH, kClear);
            eng::RunRasteriser::Draw(item, item.bounds, {byColumn, {}, 0});
            eng::RunRasteriser::Target perPixel{byPixel, {}, 0};
            // Switches this target to working the taps out at each pixel, which makes it the
            // reference. The first drawing leaves the flag at its default.
            perPixel.tapsPerPixel = true;
            eng::RunRasteriser::Draw(item, item.bounds, perPixel);
            int differing = 0;
            for (int y = 0; y < kH; ++y) {
                for (int x = 0; x < kW; ++x) {
                    differing += byColumn.GetPixel(x, y) != byPixel.GetPixel(x, y);
                }
            }
            EXPECT_EQ(differing, 0) << c.what << " (" << shader->name << ")";
            drew += byColumn.GetPixels() != eng::Texture(kW, kH, kClear).GetPixels();
        }
    }
    // Each case must have changed the framebuffer under both shaders, even the tiny one.
    EXPECT_EQ(drew, 2 * static_cast<int>(cases.size()));
}

// A quad of one texel colour through a shader (the free canvas's paper) is handed each
// pixel's texel once turned to floats: it draws exactly what the same quad drawn texel by
// texel draws, the texel, texture coordinates and world positions alike, clear or not.
TEST(RunRasteriser, OneColourQuadsThroughAShaderDrawAsTexelByTexel) {
    // Shows even clear texels, or (keeping clear clear) only what they let through.
    auto mixer = [](float clearShows) {
        // clearShows is captured by value, as the returned shader function is called long after
        // mixer has returned.
        return [clearShows](const eng::ShadeContext&, const eng::ShadeSpan& span) {
            for (int i = 0; i < span.count; ++i) {
                const eng::ColourF c = span.texel[i];
                // Brings the world position and the texture coordinates into the colour, so a
                // wrong value in any of the inputs read here changes the picture and not just a
                // wrong texel.
                const float w = span.world[i].x * 0.01f + span.uv[i].y;
                // A clear texel comes out with alpha clearShows: 0.4 makes it visible, 0 keeps it
                // clear. An opaque one gets 0.9 or 0.5.
                span.out[i] = {c.g, c.r * span.uv[i].x, c.b + w, clearShows + c.a * 0.5f};
            }
        };
    };
    const eng::Shader mixing{"Test/MixesItsInputs", mixer(0.4f), false, false};
    const eng::Shader keepsClear{"Test/KeepsClearUniform", mixer(0), false, true};
    struct Case {
        std::string what;
        Colour32 colour;
        float x, y, w, h;
        const eng::Shader* shader;
    };
    const Colour32 opaque{200, 40, 90, 255}, part{30, 220, 140, 120}, clear{0, 0, 0, 0};
    const std::vector<Case> cases = {
        {"opaque, at a fractional place", opaque, 3.3f, 2.6f, 301.7f, 27.2f, &mixing},
        {"part clear, across the left edge", part, -20.4f, 1.2f, 90.5f, 30.1f, &mixing},
        {"part clear, keeping clear clear", part, 270.6f, 0.4f, 60.3f, 25.5f, &keepsClear},
        {"clear, keeping clear clear", clear, 10.5f, 3.5f, 40, 20, &keepsClear},
        {"clear, shaded all the same", clear, 10.5f, 3.5f, 40, 20, &mixing},
        {"flipped", opaque, 280.2f, 31.7f, -250.6f, -26.9f, &keepsClear},
    };
    // A quarter of a world unit to the pixel, with screen point (160, 20) at the world's origin.
    // Being neither identity nor zero, it shows up a path that leaves the world positions out.
    const eng::Affine2 screenToWorld{0.25f, 0, 0, 0.25f, -40, -5};
    int drew = 0;
    for (const Case& c : cases) {
        auto texture = std::make_shared<eng::Texture>(4, 4, c.colour);
        eng::DrawItem texelByTexel = Item(texture, 0, 0, 1, 1, *c.shader);
        texelByTexel.toScreen = {c.w, 0, 0, c.h, c.x, c.y};
        texelByTexel.bounds = texelByTexel.ScreenBox(0, 0, 1, 1).Intersect({0, 0, 320, 36});
        // Copied after the place and bounds are set, so both items have the same geometry and
        // differ only in the two uniform fields.
        eng::DrawItem oneColour = texelByTexel;
        oneColour.uniform = true;
        oneColour.uniformTexel = c.colour;
        eng::Texture want(320, 36, kClear), got(320, 36, kClear);
        eng::RunRasteriser::Target perPixel{want, screenToWorld, 0};
        // The reference takes the long way: the 4 x 4 texture is sampled pixel by pixel although
        // all its texels are equal.
        perPixel.tapsPerPixel = true;
        eng::RunRasteriser::Draw(texelByTexel, texelByTexel.bounds, perPixel);
        eng::RunRasteriser::Draw(oneColour, oneColour.bounds, {got, screenToWorld, 0});
        int differing = 0;
        for (int y = 0; y < 36; ++y) {
            for (int x = 0; x < 320; ++x) differing += want.GetPixel(x, y) != got.GetPixel(x, y);
        }
        EXPECT_EQ(differing, 0) << c.what;
        drew += got.GetPixels() != eng::Texture(320, 36, kClear).GetPixels();
    }
    EXPECT_EQ(drew, 5);  // all but the clear quad that keeps clear clear
}

// Applying a rectangle makes the spans stale until refreshed, and a refresh takes the change in.
TEST(TextureSpans, FollowAppliedRows) {
    eng::Texture t(8, 3);
    t.RefreshOpaqueSpans();
    ASSERT_NE(t.OpaqueSpans(), nullptr);
    // A row without any visible texel is told by first lying after last, so code that walks a span
    // from first to last does nothing on it.
    EXPECT_GT(t.OpaqueSpans()[1].first, t.OpaqueSpans()[1].last);  // a clear row
    t.SetPixel(2, 1, {1, 1, 1, 255});
    t.SetPixel(5, 1, {1, 1, 1, 10});
    t.Apply({2, 1, 4, 1});
    // Stale spans are withheld, not handed out: the pointer is null until the refresh. It is
    // therefore asked for anew each time and not kept in a variable.
    EXPECT_EQ(t.OpaqueSpans(), nullptr);
    t.RefreshOpaqueSpans();
    EXPECT_EQ(t.OpaqueSpans()[1].first, 2);
    // The last texel is included in the span, and alpha 10 is enough to count as not clear.
    EXPECT_EQ(t.OpaqueSpans()[1].last, 5);
    EXPECT_GT(t.OpaqueSpans()[0].first, t.OpaqueSpans()[0].last);
    // A change only widens the span: it always holds every texel that is not clear.
    t.SetPixel(2, 1, {});
    t.SetPixel(7, 1, {1, 1, 1, 1});
    t.Apply({2, 1, 6, 1});
    t.RefreshOpaqueSpans();
    // Texel 2 has been cleared, so 5 is now the first visible one. The span may start there or
    // still at 2, as a span that is too wide only costs time, while one too narrow would lose
    // texels.
    EXPECT_LE(t.OpaqueSpans()[1].first, 5);
    EXPECT_EQ(t.OpaqueSpans()[1].last, 7);
}

}  // namespace
