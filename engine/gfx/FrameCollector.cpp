#include "engine/gfx/FrameCollector.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/BitCast.h"
#include "engine/core/World.h"
#include "engine/gfx/CanvasGroup.h"
#include "engine/gfx/ClipRect.h"
#include "engine/gfx/ColourLanes.h"

namespace eng {

namespace {

// The screen pixels a clip rectangle keeps. Clip edges are hard: whole pixels whose centres
// lie inside.
RectInt ClipBox(const Object& object, const ClipRect& clip, const Affine2& worldToScreen) {
    const Affine2 m = worldToScreen * object.WorldMatrix();
    const Vec2 min = clip.Min(), max = clip.Max();
    const Vec2 corners[4] = {m.Apply(min), m.Apply({max.x, min.y}), m.Apply({min.x, max.y}),
                             m.Apply(max)};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& p : corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    constexpr float kLimit = 1e7f;
    if (!(x0 > -kLimit && x1 < kLimit && y0 > -kLimit && y1 < kLimit)) return {};
    const int l = static_cast<int>(std::lround(x0)), b = static_cast<int>(std::lround(y0));
    const int r = static_cast<int>(std::lround(x1)), t = static_cast<int>(std::lround(y1));
    return {l, b, r - l, t - b};
}

// To the bit, so that a value read from the frame before is the one working it out gives.
bool SameBits(const Affine2& x, const Affine2& y) {
    return SameBitsExactly(x.a, y.a) && SameBitsExactly(x.b, y.b) && SameBitsExactly(x.c, y.c) &&
           SameBitsExactly(x.d, y.d) && SameBitsExactly(x.tx, y.tx) && SameBitsExactly(x.ty, y.ty);
}

}  // namespace

void FrameCollector::Collect(World& world, const Affine2& worldToScreen, const RectInt& view,
                             DrawList& frame) {
    std::swap(placedBefore_, placed_);
    placed_.clear();
    // Another view moves every item: nothing of the frame before applies.
    if (!SameBits(worldToScreen, worldToScreenBefore_)) placedBefore_.clear();
    worldToScreenBefore_ = worldToScreen;
    for (Object* root : world.Roots()) {
        if (!root->IsBeingDestroyed()) CollectObject(*root, 1.0f, view, worldToScreen, frame);
    }
    const auto drawnBefore = [](const DrawItem& a, const DrawItem& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.index < b.index;
    };
    // Mostly the hierarchy's order is the drawing order already.
    if (!std::is_sorted(frame.items.begin(), frame.items.end(), drawnBefore)) {
        std::sort(frame.items.begin(), frame.items.end(), drawnBefore);
    }
}

void FrameCollector::CollectObject(Object& object, float alpha, RectInt clip,
                                   const Affine2& worldToScreen, DrawList& frame) {
    if (!object.ActiveSelf() || object.IsBeingDestroyed()) return;
    // Each component's kind is a flag it carries: no dynamic_cast for every component of
    // every object every frame.
    for (const auto& c : object.Components()) {
        if (!c->Enabled()) continue;
        if (c->IsKind(EngineKind::kCanvasGroup)) {
            alpha *= lanes::Clamp01(static_cast<const CanvasGroup&>(*c).alpha);
        } else if (c->IsKind(EngineKind::kClipRect)) {
            clip = clip.Intersect(ClipBox(object, static_cast<const ClipRect&>(*c), worldToScreen));
        }
    }
    for (const auto& c : object.Components()) {
        if (!c->IsKind(EngineKind::kRenderer)) continue;
        auto& renderer = static_cast<Renderer&>(*c);
        if (renderer.Enabled() && renderer.visible) {
            AddItem(renderer, alpha, clip, worldToScreen, frame);
        }
    }
    for (size_t i = 0; i < object.Children().size(); ++i) {
        CollectObject(*object.Children()[i], alpha, clip, worldToScreen, frame);
    }
}

void FrameCollector::AddItem(Renderer& renderer, float alpha, const RectInt& clip,
                             const Affine2& worldToScreen, DrawList& frame) {
    DrawQuad quad;
    if (!renderer.GetQuad(quad) || !quad.texture) return;
    const RectInt source =
        quad.source.Intersect({0, 0, quad.texture->Width(), quad.texture->Height()});
    if (source.Empty()) return;
    Affine2 toScreen;
    RectInt bounds;
    if (!Place(quad.toWorld, clip, worldToScreen, toScreen, bounds)) return;

    const MaterialPtr& material =
        renderer.sharedMaterial ? renderer.sharedMaterial : Renderer::DefaultMaterial();
    const ColourF c = renderer.color, s = renderer.stateTint;
    Colour32 texel{};
    const bool uniform = UniformTexel(quad.texture, source, texel);
    const std::uint64_t textureVersion = quad.texture->Version();
    // Taken by the first item of a texture that was applied, so the others find nothing
    // pending; a frame where no texture changed adds nothing to the table.
    if (takeChanges_ && !quad.texture->PendingChange().Empty()) {
        frame.changedTexels[quad.texture.get()] = quad.texture->TakeChanged();
    }
    // Each field written once (an item cleared first and then filled costs a frame of
    // sixty sprites a tenth of its time).
    frame.items.push_back(DrawItem{.id = renderer.Id(),
                                   .layer = renderer.sortingLayer,
                                   .order = renderer.sortingOrder,
                                   .index = static_cast<int>(frame.items.size()),
                                   .texture = std::move(quad.texture),
                                   .textureVersion = textureVersion,
                                   .source = source,
                                   .toScreen = toScreen,
                                   .tint = {c.r * s.r, c.g * s.g, c.b * s.b, c.a * s.a * alpha},
                                   .material = material,
                                   .materialVersion = material->Version(),
                                   .materialTextures = material->TextureStamp(),
                                   .materialColour = material->color,
                                   .shader = &material->GetShader(),
                                   .clip = clip,
                                   .bounds = bounds,
                                   .uniform = uniform,
                                   .uniformTexel = texel});
}

bool FrameCollector::Place(const Affine2& toWorld, const RectInt& clip,
                           const Affine2& worldToScreen, Affine2& toScreen, RectInt& bounds) {
    // Mostly the renderers come in the same order as the frame before. What comes of a quad
    // depends on nothing but these inputs, whichever renderer gives it.
    const std::size_t at = placed_.size();
    if (at < placedBefore_.size()) {
        const Placement& before = placedBefore_[at];
        if (before.clip == clip && SameBits(before.toWorld, toWorld)) {
            placed_.push_back(before);
            toScreen = before.toScreen;
            bounds = before.bounds;
            return !bounds.Empty();
        }
    }
    Placement& p = placed_.emplace_back();
    p.toWorld = toWorld;
    p.clip = clip;
    DrawItem quad;
    quad.toScreen = worldToScreen * toWorld;
    const float det = quad.toScreen.Determinant();
    if (!(std::fabs(det) > 1e-12f) || !std::isfinite(det)) return false;
    toScreen = p.toScreen = quad.toScreen;
    bounds = p.bounds = quad.ScreenBox(0, 0, 1, 1).Intersect(clip);
    return !bounds.Empty();
}

bool FrameCollector::UniformTexel(const TexturePtr& texture, const RectInt& source,
                                  Colour32& texel) {
    // Larger sources are pictures and canvases, which are seldom one colour and often change.
    constexpr int kMaxTexels = 64 * 64;
    if (source.w * source.h > kMaxTexels) return false;
    Uniformity& u = uniform_[texture.get()];
    // The entry is this texture's while its weak pointer lives: a texture made later at the
    // same address finds the old one's expired.
    if (u.texture.expired() || u.version != texture->Version() || !(u.source == source)) {
        u.texture = texture;
        u.version = texture->Version();
        u.source = source;
        const Colour32* px = texture->Pixels().data();
        const int w = texture->Width();
        u.texel = px[source.x + source.y * w];
        u.uniform = true;
        for (int y = source.y; y < source.Top() && u.uniform; ++y) {
            for (int x = source.x; x < source.Right(); ++x) {
                if (!(px[x + y * w] == u.texel)) {
                    u.uniform = false;
                    break;
                }
            }
        }
    }
    texel = u.texel;
    return u.uniform;
}

void FrameCollector::ForgetGoneTextures(size_t drawn) {
    if (uniform_.size() < 64 || uniform_.size() < 2 * drawn) return;
    for (auto it = uniform_.begin(); it != uniform_.end();) {
        it = it->second.texture.expired() ? uniform_.erase(it) : std::next(it);
    }
}

}  // namespace eng
