#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "content/art/Grains.h"
#include "content/pictures/LevelImporters.h"
#include "content/pictures/PictureArt.h"
#include "content/pictures/PictureCache.h"
#include "content/pictures/PictureSource.h"
#include "content/shaders/PaintShaders.h"
#include "engine/core/ContentPath.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/gfx/Shader.h"

namespace {

// Reading and rasterising one picture, as the first visit to a level does (later visits hit
// the cache).
void BM_LoadPictureArt(benchmark::State& state) {
    const auto file = eng::ContentPath("pictures/owl.svg");
    for (auto _ : state) benchmark::DoNotOptimize(Content::LoadPictureArt(file));
}
BENCHMARK(BM_LoadPictureArt)->Unit(benchmark::kMillisecond);

// A menu thumbnail from nothing: the picture read and parsed, then drawn at 136 pixels.
void BM_ThumbnailAtItsOwnSize(benchmark::State& state) {
    const auto file = eng::ContentPath("pictures/owl.svg");
    for (auto _ : state) benchmark::DoNotOptimize(Content::ReadPictureSource(file)->Thumbnail(136));
}
BENCHMARK(BM_ThumbnailAtItsOwnSize)->Unit(benchmark::kMillisecond);

// One 1280-pixel row of a crayon-filled region: the region shader's inner loop.
void BM_RegionShaderCrayonRow(benchmark::State& state) {
    Content::RegisterShaders();
    eng::Material m(Content::kRegionShader);
    m.color = {1, 0.5f, 0.1f, 1};
    m.SetTexture("_BaseTex", Content::Art::CrayonGrain());
    const int n = 1280;
    std::vector<eng::ColourF> texel(n, eng::ColourF{1, 1, 1, 1}), out(n);
    std::vector<eng::Vec2> uv(n), world(n);
    for (int i = 0; i < n; ++i) world[i] = {i * 0.014f, 1.5f};
    const eng::Shader& shader = *eng::Shaders::Find(Content::kRegionShader);
    const eng::ShadeContext ctx{m, {1, 1, 1, 1}, 0};
    for (auto _ : state) {
        shader.shade(ctx, {n, texel.data(), uv.data(), world.data(), out.data()});
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_RegionShaderCrayonRow);

}  // namespace

namespace {

constexpr const char* kTapPath = "Prefebs/Lvl_Prefebs/Select_Lvl_prefeb";

// Every tap-colouring template, the first time: each picture read and rasterised (the cache
// is bypassed, as on the first visit of a run).
void BM_AllTemplatesFirstTime(benchmark::State& state) {
    std::vector<std::filesystem::path> pictures;
    for (const auto& entry : std::filesystem::directory_iterator(eng::ContentPath("pictures"))) {
        if (entry.path().extension() == ".svg") pictures.push_back(entry.path());
    }
    for (auto _ : state) {
        for (const auto& file : pictures) benchmark::DoNotOptimize(Content::LoadPictureArt(file));
    }
    state.counters["pictures"] = static_cast<double>(pictures.size());
}
BENCHMARK(BM_AllTemplatesFirstTime)->Unit(benchmark::kMillisecond);

// The same templates again, as a scene reload asks for them: a new world's loader over the
// pictures already in the cache.
void BM_AllTemplatesAgain(benchmark::State& state) {
    Content::LevelPictures(kTapPath);  // the first time, outside the measurement
    for (auto _ : state) {
        eng::World world;
        Content::InstallResources(world);
        benchmark::DoNotOptimize(world.GetService<eng::Resources>()->LoadAll(kTapPath));
    }
}
BENCHMARK(BM_AllTemplatesAgain)->Unit(benchmark::kMicrosecond);

}  // namespace
