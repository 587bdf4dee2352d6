// The layers of free painting's board one at a time, as the compositor draws them during a
// stroke, per screen pixel: the paper under the canvas (a white quad through
// "Paint/BrushPaper", the grain sampled at every pixel), the canvas filtered down to the
// screen over a patch of fresh crayon paint, and the brush sprite that chases the finger,
// partly clear and at a fractional place. Each draws a stroke-sized patch (36 x 36 pixels,
// what one frame of fresh paint redraws) and, for the brush, its whole box.

#include <benchmark/benchmark.h>

#include <memory>

#include "content/art/BrushArt.h"
#include "content/shaders/BrushPaperShader.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/RunRasteriser.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr float kPixelsPerUnit = 72;
// The board's quad on the screen (the canvas at its place and scale in the scene).
constexpr float kBoardX = 119.08f, kBoardY = 106.2f, kBoardW = 588.24f, kBoardH = 464.4f;

eng::DrawItem Item(eng::TexturePtr texture, const eng::Shader& shader, eng::Affine2 toScreen) {
    eng::DrawItem item;
    item.source = {0, 0, texture->Width(), texture->Height()};
    item.texture = std::move(texture);
    item.toScreen = toScreen;
    item.tint = {1, 1, 1, 1};
    item.material = eng::Renderer::DefaultMaterial();
    item.materialColour = item.material->color;
    item.shader = &shader;
    item.bounds = item.ScreenBox(0, 0, 1, 1).Intersect({0, 0, kWidth, kHeight});
    return item;
}

eng::DrawItem Paper() {
    Content::RegisterBrushPaperShader();
    eng::DrawItem item =
        Item(std::make_shared<eng::Texture>(16, 16, eng::Colour32{255, 255, 255, 255}),
             *eng::Shaders::Find(Content::kBrushPaperShader),
             {kBoardW, 0, 0, kBoardH, kBoardX, kBoardY});
    item.material = std::make_shared<eng::Material>(Content::kBrushPaperShader);
    item.materialColour = item.material->color;
    item.uniform = true;
    item.uniformTexel = {255, 255, 255, 255};
    return item;
}

// Crayon paint over the canvas: the pen colour with the grain's uneven alpha.
eng::DrawItem Canvas() {
    auto texture = std::make_shared<eng::Texture>(950, 750);
    for (int y = 0; y < 750; ++y) {
        for (int x = 0; x < 950; ++x) {
            const auto alpha = static_cast<std::uint8_t>(140 + (x * 7 + y * 13 + x * y) % 115);
            texture->SetPixel(x, y, {230, 60, 60, alpha});
        }
    }
    texture->RefreshOpaqueSpans();
    return Item(texture, eng::Shaders::Default(), {kBoardW, 0, 0, kBoardH, kBoardX, kBoardY});
}

eng::DrawItem Brush() {
    const auto texture = Content::Art::PaintBrush();
    texture->RefreshOpaqueSpans();
    constexpr float size = 128 / 100.0f * kPixelsPerUnit;
    return Item(texture, eng::Shaders::Default(), {size, 0, 0, size, 400.37f, 300.71f});
}

void DrawLayer(benchmark::State& state, const eng::DrawItem& item, const eng::RectInt& area) {
    eng::Texture framebuffer(kWidth, kHeight, eng::Colour32{250, 250, 250, 255});
    const eng::Affine2 screenToWorld =
        eng::Affine2{kPixelsPerUnit, 0, 0, kPixelsPerUnit, kWidth / 2.0f, kHeight / 2.0f}.Inverse();
    const eng::RunRasteriser::Target target{framebuffer, screenToWorld, 0};
    for (auto _ : state) {
        eng::RunRasteriser::Draw(item, area, target);
        benchmark::DoNotOptimize(framebuffer.Pixels().data());
    }
    state.counters["ns_per_px"] =
        benchmark::Counter(static_cast<double>(area.w) * area.h * state.iterations(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

const eng::RectInt kPatch{300, 250, 36, 36};

void BM_PaperPatch(benchmark::State& state) {
    DrawLayer(state, Paper(), kPatch);
}
BENCHMARK(BM_PaperPatch);

void BM_CanvasPatch(benchmark::State& state) {
    DrawLayer(state, Canvas(), kPatch);
}
BENCHMARK(BM_CanvasPatch);

void BM_BrushBox(benchmark::State& state) {
    const eng::DrawItem brush = Brush();
    DrawLayer(state, brush, brush.bounds);
}
BENCHMARK(BM_BrushBox);

}  // namespace
