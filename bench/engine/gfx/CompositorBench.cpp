// A 1280 x 720 frame of a picture-sized scene: a full-screen background and 60 sprites,
// some turned and scaled, each a soft-edged disc, drawn whole (goal: 8 ms); the same scene
// unchanged, which should cost only the comparison; one sprite moving; and a 30 x 30 patch
// of the background painted each frame (goal: well under 1 ms). Then menu frames drawn
// whole (goal: 4 ms): one built here from a plain full-screen Image and a few buttons, and
// the game's own menu. Large redraws are drawn by several threads, so the wall-clock time
// is what counts.

#include <benchmark/benchmark.h>

#include <cmath>

#include "content/GameSetup.h"
#include "content/scenes/Ui.h"
#include "engine/core/World.h"
#include "engine/gfx/Compositor.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/ui/Button.h"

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
    eng::TexturePtr background;

    Scene() : compositor(eng::Compositor::Install(world, 1280, 720)) {
        eng::Object& cam = world.CreateObject("Main Camera");
        cam.SetLocalPosition({0, 0, -10});
        cam.AddComponent<eng::Camera>();
        background = std::make_shared<eng::Texture>(1280, 720, eng::Colour32{250, 245, 235, 255});
        world.CreateObject("background")
            .AddComponent<eng::SpriteRenderer>(eng::Sprite::Create(background, {0.5f, 0.5f}, 72));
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
BENCHMARK(BM_FullFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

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

// A brush dab on the picture: 30 x 30 texels of the background change, under a few discs.
void BM_SmallPatchPainted(benchmark::State& state) {
    Scene scene;
    std::uint8_t shade = 0;
    for (auto _ : state) {
        shade += 7;
        for (int y = 300; y < 330; ++y) {
            for (int x = 600; x < 630; ++x) scene.background->SetPixel(x, y, {shade, 90, 160, 255});
        }
        scene.background->Apply({600, 300, 30, 30});
        scene.world.Frame(1.0f / 60);
        if (scene.compositor.ChangedRect().w > 40) state.SkipWithError("redrew too much");
    }
}
BENCHMARK(BM_SmallPatchPainted)->Unit(benchmark::kMicrosecond);

// A plain full-screen Image (no sprite) under a title panel and four text buttons.
void BM_MenuLikeFrame(benchmark::State& state) {
    eng::World world;
    eng::Compositor& compositor = eng::Compositor::Install(world, 1280, 720);
    Content::Ui::MakeCamera(world);
    eng::Object& canvas = Content::Ui::MakeCanvas(world);
    Content::Ui::MakeImage(canvas, "Background", {0, 0}, {1280, 720}, nullptr,
                           {0.78f, 0.91f, 0.98f, 1});
    Content::Ui::MakePanel(canvas, "Title", {0, 230}, {640, 140}, {120, 90, 200, 255});
    const char* labels[] = {"Tap", "Brush", "Fill", "Numbers"};
    for (int i = 0; i < 4; ++i) {
        Content::Ui::MakeTextButton(canvas, labels[i], {-420.0f + i * 280, -80}, {240, 120},
                                    {236, 92, 120, 255}, labels[i], nullptr);
    }
    world.Frame(1.0f / 60);
    for (auto _ : state) {
        compositor.Invalidate();
        world.Frame(1.0f / 60);
        benchmark::DoNotOptimize(compositor.Framebuffer().Pixels().data());
    }
}
BENCHMARK(BM_MenuLikeFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The game's own menu, as the program opens it.
void BM_GameMenuFrame(benchmark::State& state) {
    eng::World world;
    eng::Compositor& compositor = Content::SetUpGame(world, {});
    world.Frame(1.0f / 60);
    for (auto _ : state) {
        compositor.Invalidate();
        world.Frame(1.0f / 60);
        benchmark::DoNotOptimize(compositor.Framebuffer().Pixels().data());
    }
}
BENCHMARK(BM_GameMenuFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
