#pragma once
// A small world for the free canvas: a camera, the pointer trail, the brush object and the
// canvas at the world origin at scale 1, so canvas pixel (x, y) lies at world
// ((x - 475) / 100, (y - 375) / 100). Canvas is F_Drawable or the plain reference, Trail its
// tracker; both worlds run the same frames and input.

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/physics/Collider2D.h"

namespace testsupport {

inline constexpr float kFrameSeconds = 1.0f / 60;
inline constexpr int kCanvasLayer = 8;
inline constexpr eng::Vec3 kBrushRest{5, -4, 0};

template <class Canvas, class Trail>
struct FreeCanvasWorld {
    eng::World world;
    Canvas* canvas = nullptr;
    Trail* trail = nullptr;
    eng::Object* brush = nullptr;
    eng::SpriteRenderer* paper = nullptr;

    FreeCanvasWorld() {
        world.BeginBuild();
        eng::Object& camera = world.CreateObject("Camera");
        camera.SetLocalPosition({0, 0, -10});
        camera.AddComponent<eng::Camera>();
        trail = &world.CreateObject("Trail").AddComponent<Trail>();
        brush = &world.CreateObject("Brush");
        brush->SetLocalPosition(kBrushRest);
        eng::Object& paperObject = world.CreateObject("Paper");
        paper = &paperObject.AddComponent<eng::SpriteRenderer>(
            eng::Sprite::Create(std::make_shared<eng::Texture>(4, 4), {0.5f, 0.5f}, 4));
        eng::Object& board = world.CreateObject("Board");
        board.SetLayer(kCanvasLayer);
        auto& renderer = board.AddComponent<eng::SpriteRenderer>(
            eng::Sprite::Create(std::make_shared<eng::Texture>(950, 750), {0.5f, 0.5f}, 100));
        canvas = &board.AddComponent<Canvas>();
        canvas->drawable_spriteRendere = &renderer;
        canvas->Drawing_Layers = eng::LayerMask::Of(kCanvasLayer);
        canvas->Brush = brush;
        world.EndBuild();
        world.Frame(kFrameSeconds);  // start hooks
    }

    // The screen point over a canvas pixel (exact for pixels at quarter-unit multiples).
    eng::Vec2 ScreenAt(float x, float y) const {
        const eng::Camera& camera = *eng::Camera::Main(world);
        return camera.WorldToScreenPoint({(x - 475) / 100, (y - 375) / 100});
    }
    eng::Vec2 WorldAt(float x, float y) const { return {(x - 475) / 100, (y - 375) / 100}; }

    void Frame() { world.Frame(kFrameSeconds); }
};

}  // namespace testsupport
