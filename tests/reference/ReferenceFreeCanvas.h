#pragma once
// The free-painting canvas and its pointer trail written the plain, slow way, step by step as
// the painting rules read: every run of the painting routine copies all 712,500 pixels out of
// the texture, stamps (radius + 1) x 360 samples with cos and sin, and writes the whole array
// back and uploads it. The stamps and pixel rules are ReferenceCanvas's, with columns outside
// the canvas clipped. Tests and benchmarks hold the game's canvas against it; the game never
// uses it.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "tests/reference/ReferenceCanvas.h"

namespace PaintTest {

// The trail: at every fixed step, the pointer's world point; appended while the button is held.
class ReferenceTrail : public eng::Component {
public:
    static inline ReferenceTrail* Instance = nullptr;
    std::deque<eng::Vec3> checkpoints;

    ~ReferenceTrail() override {
        if (Instance == this) Instance = nullptr;
    }
    void OnStart() override { Instance = this; }
    void OnFixedStep() override {
        eng::Vec3 p = eng::Camera::Main(GetWorld())->ScreenToWorldPoint(
            GetWorld().GetInput().MousePosition());
        if (!GetWorld().GetInput().GetMouseButton(0)) return;
        checkpoints.push_back({p.x, p.y, 99});
    }
};

class ReferenceFreeCanvas : public eng::Component {
public:
    Colour32 Pen_Colour{0, 0, 0, 0};
    int Pen_Width = 3;
    eng::LayerMask Drawing_Layers{};
    ColourF Reset_Colour{0, 0, 0, 0};
    eng::SpriteRenderer* drawable_spriteRendere = nullptr;
    eng::TexturePtr drawable_texture;
    std::vector<Colour32> _TotalPixel_Color;
    bool mouse_was_previously_held_down = false;
    bool no_drawing_on_current_drag = false;
    PaintUtility::ColourObjType _CurrentUsedType = PaintUtility::ColourObjType::Crayon;
    eng::Object* Brush = nullptr;
    Vec2 startPoint{0, 0};
    Vec2 endPoint{0, 0};
    int SpriteRWidth = 0;
    // The stamps and the pixel rules, and the working copy Pixel_Cur_colors.
    std::unique_ptr<ReferenceCanvas> pixels;

    void OnCreate() override {
        SpriteRWidth = static_cast<int>(drawable_spriteRendere->sprite->rect.w);
        drawable_texture = std::make_shared<eng::Texture>(950, 750);
        auto sprite = eng::Sprite::Create(drawable_texture, {0, 0, 950, 750}, {0.5f, 0.5f}, 100);
        drawable_spriteRendere->sprite = sprite;
        _TotalPixel_Color.assign(static_cast<size_t>(sprite->rect.w * sprite->rect.h),
                                 Paint::ToColour32(Reset_Colour));
        pixels = std::make_unique<ReferenceCanvas>(drawable_texture, SpriteRWidth);
        ResetCanvas();
    }

    void ResetCanvas() {
        drawable_texture->SetPixels(_TotalPixel_Color);
        drawable_texture->Apply();
        Owner().AddComponent<eng::BoxCollider2D>(Vec2{9.5f, 7.5f});
    }

    void OnFrame() override { Routine(); }
    void OnFixedStep() override { Routine(); }

    void Routine() {
        pixels->TakePixels();
        std::deque<eng::Vec3>& trail = ReferenceTrail::Instance->checkpoints;
        const eng::Input& input = GetWorld().GetInput();
        if (input.GetMouseButtonUp(0)) {
            endPoint = {0, 0};
            trail.clear();
            no_drawing_on_current_drag = false;
        }
        if (!input.GetMouseButton(0)) {
            endPoint = {0, 0};
            trail.clear();
            no_drawing_on_current_drag = false;
        }
        if (trail.empty()) return;
        eng::Vec3 w = eng::Camera::Main(GetWorld())->ScreenToWorldPoint(input.MousePosition());
        if (input.GetMouseButton(0) && !no_drawing_on_current_drag) {
            mouse_was_previously_held_down = true;
            if (eng::Physics2D::OverlapPoint(GetWorld(), {w.x, w.y}, Drawing_Layers)) {
                if (endPoint == Vec2{0, 0}) startPoint = WorldToPixelCoordinates({w.x, w.y});
                eng::Vec3 c = trail[0];
                eng::Vec3 p = Brush->Position();
                Brush->SetPosition({p.x + (c.x - p.x) * 0.9f, p.y + (c.y - p.y) * 0.9f,
                                    p.z + (c.z - p.z) * 0.9f});
                endPoint = WorldToPixelCoordinates({c.x, c.y});
                ColourBetween(startPoint, endPoint, Pen_Width, Pen_Colour);
            } else {
                trail.clear();
                endPoint = {0, 0};
                if (mouse_was_previously_held_down) no_drawing_on_current_drag = true;
                return;
            }
        }
        pixels->ApplyMarkedPixelChanges();
        startPoint = endPoint;
        eng::Vec3 c = trail[0];
        eng::Vec3 b = Brush->Position();
        if (std::sqrt((b.x - c.x) * (b.x - c.x) + (b.y - c.y) * (b.y - c.y)) < 0.5f) {
            trail.pop_front();
        }
    }

    Vec2 WorldToPixelCoordinates(Vec2 world_position) const {
        return ReferenceCanvas::WorldToPixelCoordinates(
            world_position, Owner().WorldMatrix().Inverse(),
            static_cast<float>(drawable_spriteRendere->sprite->rect.w),
            static_cast<float>(drawable_spriteRendere->sprite->rect.h),
            drawable_spriteRendere->WorldBounds().Size().x, Owner().LocalScale().x);
    }

    void ColourBetween(Vec2 start_point, Vec2 end_point, int width, Colour32 color) {
        pixels->_CurrentUsedType = _CurrentUsedType;
        float d = std::sqrt((start_point.x - end_point.x) * (start_point.x - end_point.x) +
                            (start_point.y - end_point.y) * (start_point.y - end_point.y));
        Vec2 u{0, 0};
        if (d > 0.00001f) u = {(start_point.x - end_point.x) / d, (start_point.y - end_point.y) / d};
        Vec2 s{start_point.x + u.x, start_point.y + u.y};
        Vec2 e{end_point.x + u.x, end_point.y + u.y};
        float step = 9.0f / d;
        ColourF pen = Paint::ToColourF(color);
        if (1 / step > float(1 << 20)) {  // a pointer far off the canvas: the start only
            pixels->MarkPixelsToColour(s, width, pen);
            return;
        }
        float t = 0;
        do {
            float c = std::clamp(t, 0.0f, 1.0f);
            pixels->MarkPixelsToColour({s.x + (e.x - s.x) * c, s.y + (e.y - s.y) * c}, width, pen);
            t = t + step;
        } while (t <= 1);
    }

    // The texture stretched over the whole canvas by a full-screen copy and read back.
    void TextureCreat(const eng::Texture* texture) {
        eng::RenderTarget target(950, 750);
        if (texture) {
            eng::RenderTarget::Blit(*texture, target);
        } else {
            target.Create();
            eng::RenderTarget::SetActive(&target);
        }
        eng::Texture back(950, 750);
        eng::RenderTarget::ReadPixels(back, {0, 0, 950, 750}, 0, 0);
        eng::RenderTarget::SetActive(nullptr);
        pixels->_patternTexPixel = back.GetPixels();
        pixels->hasPatternPixels = true;
    }

};

}  // namespace PaintTest
