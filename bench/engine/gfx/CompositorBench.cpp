// A 1280 x 720 frame of a picture-sized scene: a full-screen background and 60 sprites,
// some turned and scaled, each a soft-edged disc, drawn whole; and the same scene unchanged,
// which should cost only the comparison.

#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/gfx/Compositor.h"
#include "engine/gfx/SpriteRenderer.h"

namespace {

eng::TexturePtr Disc(int size, eng::Colour32 colour) {
    auto t = std::make_shared<eng::Texture>(size, size);
    const float r = size / 2.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            const float a = std::clamp(r - d, 0.0f, 1.0f);
            t->SetPixel(x, y, {colour.r, colour.g, colour.b, static_cast<std::uint8_t>(a * 255)});
        }
    }
    return t;
}

struct Scene {
    eng::World world;
    eng::Compositor& compositor;
    std::vector<eng::Object*> sprites;

    Scene() : compositor(eng::Compositor::Install(world, 1280, 720)) {
        eng::Object& cam = world.CreateObject("Main Camera");
        cam.SetLocalPosition({0, 0, -10});
        cam.AddComponent<eng::Camera>();
        auto bg = std::make_shared<eng::Texture>(1280, 720, eng::Colour32{250, 245, 235, 255});
        world.CreateObject("background")
            .AddComponent<eng::SpriteRenderer>(eng::Sprite::Create(bg, {0.5f, 0.5f}, 72));
        auto disc = Disc(128, {200, 60, 40, 255});
        for (int i = 0; i < 60; ++i) {
            eng::Object& o = world.CreateObject("region");
            o.SetLocalPosition({-8 + (i % 10) * 1.7f, -4 + (i / 10) * 1.6f, 0});
            o.SetLocalRotation(i * 7.0f);
            o.SetLocalScale({1 + (i % 3) * 0.25f, 1 + (i % 2) * 0.25f, 1});
            auto& r = o.AddComponent<eng::SpriteRenderer>(eng::Sprite::Create(disc));
            r.sortingOrder = 1;
            r.color = {1, 1, 1, i % 4 == 0 ? 0.5f : 1.0f};
            sprites.push_back(&o);
        }
        world.Frame(1.0f / 60);
    }
};

void BM_FullFrame(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        scene.compositor.Invalidate();
        scene.world.Frame(1.0f / 60);
        benchmark::DoNotOptimize(scene.compositor.Framebuffer().Pixels().data());
    }
}
BENCHMARK(BM_FullFrame)->Unit(benchmark::kMillisecond);

void BM_UnchangedFrame(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        scene.world.Frame(1.0f / 60);
        if (!scene.compositor.ChangedRect().Empty()) state.SkipWithError("frame was redrawn");
    }
}
BENCHMARK(BM_UnchangedFrame)->Unit(benchmark::kMicrosecond);

void BM_OneSpriteMoves(benchmark::State& state) {
    Scene scene;
    float x = 0;
    for (auto _ : state) {
        x = x > 1 ? 0 : x + 0.05f;
        scene.sprites[25]->SetLocalPosition({x, 0, 0});
        scene.world.Frame(1.0f / 60);
    }
}
BENCHMARK(BM_OneSpriteMoves)->Unit(benchmark::kMicrosecond);

}  // namespace
