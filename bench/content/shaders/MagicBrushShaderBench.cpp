// The cost of a painting frame on the magic page: the kernel "Update" dispatched over a
// 1280 x 720 canvas for recorded strokes (a wavy drag and a fast swipe, one segment a frame),
// at brush sizes 10, 40 and 80, beside the yardstick of one plain memory copy of the whole
// canvas, measured in the same run.
//
// Also the page's one "InitBackground" over a canvas of the desktop's size and of a phone's
// (2080 x 1170), from the hidden picture's 960 x 540, whole as the desktop dispatches it.
//
// Counters:
//   dispatch_us      one painting frame's dispatch
//   copy_us          one memcpy of the whole canvas (3.5 MiB)
//   dispatch_per_copy  their ratio; below 1 a painting frame costs less than one copy

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "content/shaders/MagicBrushShader.h"
#include "engine/gfx/ComputeShader.h"
#include "engine/gfx/RenderTarget.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kW = 1280, kH = 720;

// Pointer positions in canvas pixels, frame by frame.
std::vector<eng::Vec4> RecordedStrokes() {
    std::vector<eng::Vec4> points;
    for (int f = 0; f < 90; ++f) {  // about 12 pixels a frame
        points.push_back({200 + 11.0f * f, 360 + 150 * std::sin(f / 14.0f), 0, 0});
    }
    for (int f = 0; f <= 18; ++f) {  // about 65 pixels a frame, corner to corner
        points.push_back({40 + 66.0f * f, 680 - 36.0f * f, 0, 0});
    }
    return points;
}

double CopyMicroseconds() {
    std::vector<eng::Colour32> from(kW * kH, eng::Colour32{1, 2, 3, 255}), to(kW * kH);
    double best = 1e30;
    for (int run = 0; run < 20; ++run) {
        const auto start = Clock::now();
        std::memcpy(to.data(), from.data(), from.size() * sizeof(eng::Colour32));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
        best =
            std::min(best, std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    return best;
}

void BM_MagicBrushUpdate(benchmark::State& state) {
    const float size = static_cast<float>(state.range(0));
    auto shader = Content::MakeMagicBrushShader();
    eng::RenderTarget canvas(kW, kH, 24);
    canvas.SetRandomWrite(true);
    canvas.Create();
    auto input = std::make_shared<eng::Texture>(640, 360, eng::Colour32{90, 160, 220, 255});
    const int init = shader->FindKernel("InitBackground"), update = shader->FindKernel("Update");
    for (int kernel : {init, update}) {
        shader->SetTexture(kernel, "_Canvas", canvas);
        shader->SetTexture(kernel, "ImageInput", input);
    }
    shader->SetFloat("_CanvasWidth", kW);
    shader->SetFloat("_CanvasHeight", kH);
    shader->SetVector("_BackgroundColour", {0.15f, 0.12f, 0.35f, 0.85f});
    const auto groups = shader->GetKernelThreadGroupSizes(init);
    const int gx = eng::ComputeShader::GroupsFor(kW, groups.x);
    const int gy = eng::ComputeShader::GroupsFor(kH, groups.y);
    shader->Dispatch(init, gx, gy, 1);
    shader->SetBool("_MouseDown", true);
    shader->SetFloat("_BrushSize", size);
    shader->SetVector("_BrushColour", {0.95f, 0.4f, 0.2f, 1});
    shader->SetBool("IsTexturePaintMode", state.range(1) != 0);
    shader->SetBool("IsColorBlendMode", false);
    shader->SetFloat("_StrokeSmoothingInterval", 0.1f);

    const std::vector<eng::Vec4> points = RecordedStrokes();
    size_t frame = 0;
    double dispatchSeconds = 0;
    for (auto _ : state) {
        const size_t i = 1 + frame++ % (points.size() - 1);
        const auto start = Clock::now();
        shader->SetVector("_PreviousMousePosition", points[i - 1]);
        shader->SetVector("_MousePosition", points[i]);
        const auto size3 = shader->GetKernelThreadGroupSizes(update);
        shader->Dispatch(update, eng::ComputeShader::GroupsFor(kW, size3.x),
                         eng::ComputeShader::GroupsFor(kH, size3.y), 1);
        dispatchSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        benchmark::DoNotOptimize(canvas.ColourTexture()->Pixels().data());
    }
    const double copy = CopyMicroseconds();
    const double dispatch = 1e6 * dispatchSeconds / std::max<double>(1, static_cast<double>(frame));
    state.counters["dispatch_us"] = dispatch;
    state.counters["copy_us"] = copy;
    state.counters["dispatch_per_copy"] = dispatch / copy;
}
BENCHMARK(BM_MagicBrushUpdate)
    ->ArgNames({"size", "reveal"})
    ->ArgsProduct({{10, 40, 80}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

void BM_MagicBrushInitBackground(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    auto shader = Content::MakeMagicBrushShader();
    eng::RenderTarget canvas(w, h, 24);
    canvas.SetRandomWrite(true);
    canvas.Create();
    auto input = std::make_shared<eng::Texture>(960, 540, eng::Colour32{90, 160, 220, 255});
    const int init = shader->FindKernel("InitBackground");
    shader->SetTexture(init, "_Canvas", canvas);
    shader->SetTexture(init, "ImageInput", input);
    shader->SetFloat("_CanvasWidth", static_cast<float>(w));
    shader->SetFloat("_CanvasHeight", static_cast<float>(h));
    shader->SetVector("_BackgroundColour", {0.2f, 0.16f, 0.42f, 0.88f});
    const auto groups = shader->GetKernelThreadGroupSizes(init);
    for (auto _ : state) {
        shader->Dispatch(init, eng::ComputeShader::GroupsFor(w, groups.x),
                         eng::ComputeShader::GroupsFor(h, groups.y), 1);
        benchmark::DoNotOptimize(canvas.ColourTexture()->Pixels().data());
    }
}
BENCHMARK(BM_MagicBrushInitBackground)
    ->ArgNames({"w", "h"})
    ->Args({1280, 720})
    ->Args({2080, 1170})
    ->Unit(benchmark::kMillisecond);

}  // namespace
