#include "engine/gfx/Compositor.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_set>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/gfx/CanvasGroup.h"
#include "engine/gfx/ClipRect.h"
#include "engine/gfx/Sampling.h"

namespace eng {

namespace {

constexpr float kInv255 = 1.0f / 255.0f;

// Branch-free (min and max instructions); NaN becomes 0.
inline float Clamp01(float v) {
    return std::min(1.0f, std::max(0.0f, v));
}
inline std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(Clamp01(v) * 255 + 0.5f);
}

bool SameBits(float a, float b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}
bool SameColour(ColourF a, ColourF b) {
    return SameBits(a.r, b.r) && SameBits(a.g, b.g) && SameBits(a.b, b.b) && SameBits(a.a, b.a);
}
bool SameAffine(const Affine2& a, const Affine2& b) {
    return SameBits(a.a, b.a) && SameBits(a.b, b.b) && SameBits(a.c, b.c) && SameBits(a.d, b.d) &&
           SameBits(a.tx, b.tx) && SameBits(a.ty, b.ty);
}

// The pixel box around points in screen space, one pixel wider on each side for the
// anti-aliased edge and the bilinear footprint.
RectInt PixelBox(const Vec2* points, int count) {
    float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
    for (int i = 1; i < count; ++i) {
        x0 = std::min(x0, points[i].x);
        x1 = std::max(x1, points[i].x);
        y0 = std::min(y0, points[i].y);
        y1 = std::max(y1, points[i].y);
    }
    constexpr float kLimit = 1e7f;
    if (!(x0 > -kLimit && x1 < kLimit && y0 > -kLimit && y1 < kLimit)) return {};
    const int l = static_cast<int>(std::floor(x0)) - 1, b = static_cast<int>(std::floor(y0)) - 1;
    const int r = static_cast<int>(std::ceil(x1)) + 1, t = static_cast<int>(std::ceil(y1)) + 1;
    return {l, b, r - l, t - b};
}

RectInt QuadBox(const Affine2& toScreen, float u0, float v0, float u1, float v1) {
    const Vec2 corners[4] = {toScreen.Apply({u0, v0}), toScreen.Apply({u1, v0}),
                             toScreen.Apply({u0, v1}), toScreen.Apply({u1, v1})};
    return PixelBox(corners, 4);
}

// Narrows [lo, hi] to where f0 + f1 * x > -0.5 (a pixel at that distance from an edge still
// has some coverage).
void Constrain(float f0, float f1, float& lo, float& hi) {
    if (f1 > 0) {
        lo = std::max(lo, (-0.5f - f0) / f1);
    } else if (f1 < 0) {
        hi = std::min(hi, (-0.5f - f0) / f1);
    } else if (f0 <= -0.5f) {
        hi = -std::numeric_limits<float>::infinity();
    }
}

// Does the row step one texel per pixel with every pixel centre on a texel centre? Then the
// bilinear filter would give each texel unchanged, and one fetch does the same.
bool TexelAligned(float tx0, float ty0, float txStep, float tyStep, int n) {
    constexpr float kSlack = 1.0f / 512;  // far below one level of an 8-bit channel
    auto onCentre = [](float t) {
        const float f = t - 0.5f;
        return std::fabs(f - std::round(f)) < kSlack;
    };
    const bool alongX = std::fabs(std::fabs(txStep) - 1) * n < kSlack && tyStep == 0;
    const bool alongY = std::fabs(std::fabs(tyStep) - 1) * n < kSlack && txStep == 0;
    return (alongX && onCentre(tx0) && onCentre(ty0)) || (alongY && onCentre(tx0) && onCentre(ty0));
}

// Where a run of n pixels from (xs, y) falls: quad coordinates u = inv.a * px + u0 (and v
// likewise) at pixel centres px = px0 + i, source texels tx0 + i * txStep (and ty likewise),
// and whether those texels are met on their centres.
struct RunPlacement {
    float py, px0, u0, v0;
    float tx0, ty0, txStep, tyStep;
    bool nearest;
};

RunPlacement PlaceRun(const RectInt& src, const Affine2& inv, int xs, int y, int n) {
    RunPlacement r;
    r.py = y + 0.5f;
    r.u0 = inv.c * r.py + inv.tx;
    r.v0 = inv.d * r.py + inv.ty;
    r.px0 = xs + 0.5f;
    const float uStart = inv.a * r.px0 + r.u0, vStart = inv.b * r.px0 + r.v0;
    r.tx0 = src.x + uStart * src.w;
    r.ty0 = src.y + vStart * src.h;
    r.txStep = inv.a * src.w;
    r.tyStep = inv.b * src.h;
    r.nearest = TexelAligned(r.tx0, r.ty0, r.txStep, r.tyStep, n);
    return r;
}

// Four floats, one per channel, for the default shader's fused run. Each lane does exactly
// the operations, in the same order, that the scalar code does for its channel.
namespace lanes {

using F4 = float __attribute__((vector_size(16)));
using I4 = std::int32_t __attribute__((vector_size(16)));

[[gnu::always_inline]] inline F4 Of(Colour32 c) {
#if defined(__SSE2__)
    const auto bits = std::bit_cast<std::uint32_t>(c);
    const __m128i zero = _mm_setzero_si128();
    const __m128i wide = _mm_unpacklo_epi16(
        _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(bits)), zero), zero);
    return reinterpret_cast<F4>(_mm_cvtepi32_ps(wide));
#else
    return __builtin_convertvector((I4{c.r, c.g, c.b, c.a}), F4);
#endif
}

// As the scalar Clamp01, lane by lane: NaN becomes 0.
[[gnu::always_inline]] inline F4 Clamp01(F4 v) {
    const F4 zero{}, one{1, 1, 1, 1};
    v = zero < v ? v : zero;
    return v < one ? v : one;
}

// Every lane lands in 0.5 .. 255.5 before truncation, so packing never saturates.
[[gnu::always_inline]] inline Colour32 ToBytes(F4 v) {
    const F4 scaled = Clamp01(v) * 255 + 0.5f;
#if defined(__SSE2__)
    const __m128i i = _mm_cvttps_epi32(reinterpret_cast<__m128>(scaled));
    const __m128i words = _mm_packs_epi32(i, i);
    return std::bit_cast<Colour32>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
#else
    const I4 i = __builtin_convertvector(scaled, I4);
    return {static_cast<std::uint8_t>(i[0]), static_cast<std::uint8_t>(i[1]),
            static_cast<std::uint8_t>(i[2]), static_cast<std::uint8_t>(i[3])};
#endif
}

enum class Sample { kNothing, kTexel, kFiltered };

// eng::SampleBilinear in lanes: nothing where all four taps are transparent, the texel itself
// where they are equal, or else the filtered colour.
[[gnu::always_inline]] inline Sample SampleBilinear(const Colour32* px, int w, float x, float y,
                                                    const RectInt& area, Colour32& texel, F4& out) {
    const auto [x0, x1, y0, y1, wx, wy] = sampling::BilinearTaps(x, y, area);
    const Colour32 c00 = px[x0 + y0 * w], c10 = px[x1 + y0 * w];
    const Colour32 c01 = px[x0 + y1 * w], c11 = px[x1 + y1 * w];
    if (sampling::SameTexel(c00, c10) && sampling::SameTexel(c00, c01) &&
        sampling::SameTexel(c00, c11) && c00.a != 0) {
        texel = c00;
        return Sample::kTexel;
    }
    const float w00 = (1 - wx) * (1 - wy), w10 = wx * (1 - wy), w01 = (1 - wx) * wy, w11 = wx * wy;
    if ((c00.a & c10.a & c01.a & c11.a) == 255) {
        out = (Of(c00) * w00 + Of(c10) * w10 + Of(c01) * w01 + Of(c11) * w11) * kInv255;
        out[3] = 1.0f;
        return Sample::kFiltered;
    }
    if ((c00.a | c10.a | c01.a | c11.a) == 0) return Sample::kNothing;
    const float a00 = c00.a * w00, a10 = c10.a * w10, a01 = c01.a * w01, a11 = c11.a * w11;
    const float a = a00 + a10 + a01 + a11;
    if (a <= 0) return Sample::kNothing;
    const float inv = 1.0f / a;
    out = (Of(c00) * a00 + Of(c10) * a10 + Of(c01) * a01 + Of(c11) * a11) * inv * kInv255;
    out[3] = a * kInv255;
    return Sample::kFiltered;
}

// The edge coverage of a run's pixels, four at a time; the same sums as the per-pixel code
// in DrawRun.
void RunCoverage(const Affine2& inv, float u0, float v0, float px0, float ku, float kv, int n,
                 float* coverage) {
    const float a = inv.a, b = inv.b;
    auto edge = [](F4 t, float k) {
        const F4 back = 1 - t;
        return Clamp01(0.5f + (back < t ? back : t) * k);
    };
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const F4 px = px0 + __builtin_convertvector((I4{i, i + 1, i + 2, i + 3}), F4);
        const F4 c = edge(a * px + u0, ku) * edge(b * px + v0, kv);
        std::memcpy(coverage + i, &c, sizeof c);
    }
    for (; i < n; ++i) {
        const float px = px0 + i;
        const float u = a * px + u0, v = b * px + v0;
        const float cu = eng::Clamp01(0.5f + std::min(u, 1 - u) * ku);
        const float cv = eng::Clamp01(0.5f + std::min(v, 1 - v) * kv);
        coverage[i] = cu * cv;
    }
}

}  // namespace lanes

}  // namespace

bool Compositor::View::operator==(const View& o) const {
    return hasCamera == o.hasCamera && SameBits(centre.x, o.centre.x) &&
           SameBits(centre.y, o.centre.y) && SameBits(halfHeight, o.halfHeight) &&
           viewport.x == o.viewport.x && viewport.y == o.viewport.y &&
           viewport.width == o.viewport.width && viewport.height == o.viewport.height &&
           bar == o.bar && clear == o.clear && shaders == o.shaders;
}

Compositor::Compositor(int screenWidth, int screenHeight)
    : width_(1), height_(1), texels_(kRun), out_(kRun), uvs_(kRun), worlds_(kRun), coverage_(kRun) {
    SetScreenSize(screenWidth, screenHeight);
}

Compositor& Compositor::Install(World& world, int screenWidth, int screenHeight) {
    auto compositor = std::make_shared<Compositor>(screenWidth, screenHeight);
    Compositor* raw = compositor.get();
    world.SetService<Compositor>(std::move(compositor));
    world.SetRenderStage([raw](World& w) { raw->Render(w); });
    return *raw;
}

void Compositor::SetScreenSize(int width, int height) {
    if (width < 1 || height < 1 || width > 16384 || height > 16384) {
        Log::Warning("screen size " + std::to_string(width) + "x" + std::to_string(height) +
                     " is out of range; keeping " + std::to_string(width_) + "x" +
                     std::to_string(height_));
        if (framebuffer_) return;
        width = std::clamp(width, 1, 16384);
        height = std::clamp(height, 1, 16384);
    }
    if (framebuffer_ && width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    framebuffer_ = std::make_shared<Texture>(width_, height_, barColour);
    framebuffer_->SetName("framebuffer");
    fullRedraw_ = true;
}

RectInt Compositor::ViewportPixels() const {
    const Viewport& v = view_.viewport;
    const int l = static_cast<int>(std::lround(v.x)), b = static_cast<int>(std::lround(v.y));
    const int r = static_cast<int>(std::lround(v.x + v.width));
    const int t = static_cast<int>(std::lround(v.y + v.height));
    return RectInt{l, b, r - l, t - b}.Intersect({0, 0, width_, height_});
}

// --- collecting what to draw -------------------------------------------------------------

void Compositor::Render(World& world) {
    Camera* camera = Camera::Main(world);
    View view;
    view.bar = barColour;
    view.clear = clearColour;
    view.shaders = Shaders::Generation();
    if (camera) {
        if (camera->ScreenWidth() != width_ || camera->ScreenHeight() != height_) {
            camera->SetScreenSize(width_, height_);
        }
        view.hasCamera = true;
        view.centre = camera->Centre();
        view.halfHeight = camera->HalfHeight();
        view.viewport = camera->GetViewport();
    }
    if (!(view == view_)) fullRedraw_ = true;
    view_ = view;

    items_.clear();
    textureChanges_.clear();
    if (camera) {
        const float ppu = camera->PixelsPerUnit();
        pixelsPerUnit_ = ppu;
        const Viewport& vp = view.viewport;
        const Affine2 worldToScreen{ppu,
                                    0,
                                    0,
                                    ppu,
                                    vp.x + vp.width / 2 - view.centre.x * ppu,
                                    vp.y + vp.height / 2 - view.centre.y * ppu};
        screenToWorld_ = worldToScreen.Inverse();
        for (Object* root : world.Roots()) {
            if (!root->IsBeingDestroyed()) Collect(*root, 1.0f, ViewportPixels(), worldToScreen);
        }
        std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
            if (a.layer != b.layer) return a.layer < b.layer;
            if (a.order != b.order) return a.order < b.order;
            return a.index < b.index;
        });
    }

    ForgetGoneTextures();

    const RectInt screen{0, 0, width_, height_};
    RectInt dirty = fullRedraw_ ? screen : FindChanges().Intersect(screen);
    fullRedraw_ = false;
    drawn_ = 0;
    if (!dirty.Empty()) {
        DrawArea(dirty, world.Time());
        framebuffer_->Apply(dirty);
    }
    changed_ = dirty;
    previous_.swap(items_);
}

void Compositor::DrawArea(const RectInt& dirty, double time) {
    touching_.clear();
    bool ownShaders = false;
    for (const Item& item : items_) {
        if (item.bounds.Intersect(dirty).Empty()) continue;
        touching_.push_back(&item);
        ownShaders = ownShaders || !item.shader->tintOnly;
    }
    drawn_ = static_cast<int>(touching_.size());
    auto drawRows = [&](const RectInt& rows) {
        Clear(rows);
        for (const Item* item : touching_) {
            const RectInt area = item->bounds.Intersect(rows);
            if (!area.Empty()) Draw(*item, area, time);
        }
    };
    // Every row is drawn the same whichever band it falls in, so large redraws are split
    // into bands drawn at once. Game shaders are not asked to be thread-safe: with any of
    // them in the picture, one thread draws.
    constexpr int kBandRows = 16, kParallelPixels = 16 * 1024;
    const int bands = std::min(dirty.h / kBandRows, 4 * BandWorkers::Available());
    if (ownShaders || bands < 2 || dirty.w * dirty.h < kParallelPixels) {
        drawRows(dirty);
        return;
    }
    workers_.Run(bands, [&](int band) {
        const int y0 = dirty.y + dirty.h * band / bands;
        const int y1 = dirty.y + dirty.h * (band + 1) / bands;
        drawRows({dirty.x, y0, dirty.w, y1 - y0});
    });
}

void Compositor::CopyOverView(const Texture& source) {
    const RectInt view = view_.hasCamera ? ViewportPixels() : RectInt{0, 0, width_, height_};
    if (view.Empty() || source.Width() <= 0 || source.Height() <= 0) return;
    const RectInt all{0, 0, source.Width(), source.Height()};
    const float sx = static_cast<float>(source.Width()) / view.w;
    const float sy = static_cast<float>(source.Height()) / view.h;
    for (int y = view.y; y < view.Top(); ++y) {
        for (int x = view.x; x < view.Right(); ++x) {
            const ColourF c =
                SampleBilinear(source, (x - view.x + 0.5f) * sx, (y - view.y + 0.5f) * sy, all);
            framebuffer_->SetPixel(x, y, {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)});
        }
    }
    framebuffer_->Apply(view);
    changed_ = changed_.Union(view);
    fullRedraw_ = true;
}

void Compositor::Collect(Object& object, float alpha, RectInt clip, const Affine2& worldToScreen) {
    if (!object.ActiveSelf() || object.IsBeingDestroyed()) return;
    for (const auto& c : object.Components()) {
        if (!c->Enabled()) continue;
        if (auto* group = dynamic_cast<CanvasGroup*>(c.get())) {
            alpha *= Clamp01(group->alpha);
        } else if (auto* cr = dynamic_cast<ClipRect*>(c.get())) {
            clip = clip.Intersect(ClipBox(object, *cr, worldToScreen));
        }
    }
    for (const auto& c : object.Components()) {
        auto* renderer = dynamic_cast<Renderer*>(c.get());
        if (renderer && renderer->Enabled() && renderer->visible) {
            AddItem(*renderer, alpha, clip, worldToScreen);
        }
    }
    for (size_t i = 0; i < object.Children().size(); ++i) {
        Collect(*object.Children()[i], alpha, clip, worldToScreen);
    }
}

RectInt Compositor::ClipBox(const Object& object, const ClipRect& clip,
                            const Affine2& worldToScreen) const {
    const Affine2 m = worldToScreen * object.WorldMatrix();
    const Vec2 corners[4] = {m.Apply(clip.min), m.Apply({clip.max.x, clip.min.y}),
                             m.Apply({clip.min.x, clip.max.y}), m.Apply(clip.max)};
    // Clip edges are hard: whole pixels whose centres lie inside.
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

void Compositor::AddItem(Renderer& renderer, float alpha, const RectInt& clip,
                         const Affine2& worldToScreen) {
    DrawQuad quad;
    if (!renderer.GetQuad(quad) || !quad.texture) return;
    Item item;
    item.source = quad.source.Intersect({0, 0, quad.texture->Width(), quad.texture->Height()});
    if (item.source.Empty()) return;
    item.toScreen = worldToScreen * quad.toWorld;
    const float det = item.toScreen.Determinant();
    if (!(std::fabs(det) > 1e-12f) || !std::isfinite(det)) return;
    item.bounds = QuadBox(item.toScreen, 0, 0, 1, 1).Intersect(clip);
    if (item.bounds.Empty()) return;

    item.id = renderer.Id();
    item.layer = renderer.sortingLayer;
    item.order = renderer.sortingOrder;
    item.index = static_cast<int>(items_.size());
    item.textureVersion = quad.texture->Version();
    item.texture = std::move(quad.texture);
    const ColourF c = renderer.color, s = renderer.stateTint;
    item.tint = {c.r * s.r, c.g * s.g, c.b * s.b, c.a * s.a * alpha};
    item.material = renderer.sharedMaterial ? renderer.sharedMaterial : Renderer::DefaultMaterial();
    item.materialVersion = item.material->Version();
    item.materialTextures = item.material->TextureStamp();
    item.materialColour = item.material->color;
    item.shader = &item.material->GetShader();
    item.clip = clip;
    item.uniform = UniformTexel(item.texture, item.source, item.uniformTexel);
    if (!textureChanges_.count(item.texture.get())) {
        textureChanges_[item.texture.get()] = item.texture->TakeChanged();
    }
    items_.push_back(std::move(item));
}

bool Compositor::UniformTexel(const TexturePtr& texture, const RectInt& source, Colour32& texel) {
    // Larger sources are pictures and canvases, which are seldom one colour and often change.
    constexpr int kMaxTexels = 64 * 64;
    if (source.w * source.h > kMaxTexels) return false;
    Uniformity& u = uniform_[texture.get()];
    if (u.texture.lock() != texture || u.version != texture->Version() || !(u.source == source)) {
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

void Compositor::ForgetGoneTextures() {
    if (uniform_.size() < 64 || uniform_.size() < 2 * items_.size()) return;
    for (auto it = uniform_.begin(); it != uniform_.end();) {
        it = it->second.texture.expired() ? uniform_.erase(it) : std::next(it);
    }
}

// --- what changed --------------------------------------------------------------------

RectInt Compositor::FindChanges() const {
    std::unordered_map<std::uint64_t, const Item*> before;
    before.reserve(previous_.size());
    for (const Item& p : previous_) before[p.id] = &p;

    RectInt dirty{};
    std::unordered_set<std::uint64_t> seen;
    seen.reserve(items_.size());
    for (const Item& item : items_) {
        seen.insert(item.id);
        auto it = before.find(item.id);
        if (it == before.end()) {
            dirty = dirty.Union(item.bounds);
            continue;
        }
        const Item& old = *it->second;
        const bool same =
            old.texture == item.texture && old.source == item.source &&
            SameAffine(old.toScreen, item.toScreen) && SameColour(old.tint, item.tint) &&
            old.material == item.material && old.materialVersion == item.materialVersion &&
            old.materialTextures == item.materialTextures &&
            SameColour(old.materialColour, item.materialColour) && old.shader == item.shader &&
            old.clip == item.clip && old.layer == item.layer && old.order == item.order;
        if (!same) {
            dirty = dirty.Union(old.bounds).Union(item.bounds);
        } else if (old.textureVersion != item.textureVersion) {
            auto change = textureChanges_.find(item.texture.get());
            const RectInt texels = change == textureChanges_.end() ? RectInt{} : change->second;
            dirty = dirty.Union(texels.Empty() ? item.bounds : TextureChangeOnScreen(item, texels));
        }
        if (item.shader->animated) dirty = dirty.Union(item.bounds);
    }
    for (const Item& old : previous_) {
        if (!seen.count(old.id)) dirty = dirty.Union(old.bounds);
    }

    // Renderers present in both frames whose draw order changed are drawn again.
    std::vector<const Item*> oldOrder, newOrder;
    for (const Item& old : previous_) {
        if (seen.count(old.id)) oldOrder.push_back(&old);
    }
    for (const Item& item : items_) {
        if (before.count(item.id)) newOrder.push_back(&item);
    }
    for (size_t i = 0; i < newOrder.size(); ++i) {
        if (oldOrder[i]->id != newOrder[i]->id) {
            dirty = dirty.Union(oldOrder[i]->bounds).Union(newOrder[i]->bounds);
        }
    }
    return dirty;
}

RectInt Compositor::TextureChangeOnScreen(const Item& item, RectInt texels) const {
    // A changed texel reaches the pixels of its neighbours through the bilinear filter.
    texels = RectInt{texels.x - 1, texels.y - 1, texels.w + 2, texels.h + 2}.Intersect(item.source);
    if (texels.Empty()) return {};
    const RectInt& s = item.source;
    const float u0 = static_cast<float>(texels.x - s.x) / s.w;
    const float u1 = static_cast<float>(texels.Right() - s.x) / s.w;
    const float v0 = static_cast<float>(texels.y - s.y) / s.h;
    const float v1 = static_cast<float>(texels.Top() - s.y) / s.h;
    return QuadBox(item.toScreen, u0, v0, u1, v1).Intersect(item.bounds);
}

// --- drawing -------------------------------------------------------------------------

void Compositor::Clear(const RectInt& area) {
    const RectInt view = view_.hasCamera ? ViewportPixels() : RectInt{};
    Colour32* fb = framebuffer_->Pixels().data();
    for (int y = area.y; y < area.Top(); ++y) {
        Colour32* row = fb + static_cast<size_t>(y) * width_;
        const bool rowInView = y >= view.y && y < view.Top();
        const int l = rowInView ? std::clamp(view.x, area.x, area.Right()) : area.Right();
        const int r = rowInView ? std::clamp(view.Right(), l, area.Right()) : area.Right();
        std::fill(row + area.x, row + l, barColour);
        std::fill(row + l, row + r, clearColour);
        std::fill(row + r, row + area.Right(), barColour);
    }
}

void Compositor::Draw(const Item& item, const RectInt& area, double time) {
    const Affine2 inv = item.toScreen.Inverse();
    // u = inv.a * x + inv.c * y + inv.tx; v = inv.b * x + inv.d * y + inv.ty.
    const float lenU = std::sqrt(inv.a * inv.a + inv.c * inv.c);
    const float lenV = std::sqrt(inv.b * inv.b + inv.d * inv.d);
    if (!(lenU > 0) || !(lenV > 0)) return;
    const float ku = 1 / lenU, kv = 1 / lenV;  // screen pixels per unit of u and of v

    const ShadeContext context{*item.material, item.tint, time};
    const ColourF m = item.materialColour, t = item.tint;
    const ColourF tint{t.r * m.r, t.g * m.g, t.b * m.b, t.a * m.a};

    for (int y = area.y; y < area.Top(); ++y) {
        const float py = y + 0.5f;
        const float u0 = inv.c * py + inv.tx, v0 = inv.d * py + inv.ty;
        float lo = -std::numeric_limits<float>::infinity();
        float hi = std::numeric_limits<float>::infinity();
        Constrain(u0 * ku, inv.a * ku, lo, hi);
        Constrain((1 - u0) * ku, -inv.a * ku, lo, hi);
        Constrain(v0 * kv, inv.b * kv, lo, hi);
        Constrain((1 - v0) * kv, -inv.b * kv, lo, hi);
        if (!(lo < hi)) continue;
        const float first = std::max(lo - 0.5f, static_cast<float>(area.x));
        const float last = std::min(hi + 0.5f, static_cast<float>(area.Right()));
        if (!(first < last)) continue;
        const int xs = static_cast<int>(std::floor(first));
        const int xe = std::min(static_cast<int>(std::ceil(last)), area.Right());
        // In runs short enough for the scratch rows to stay in the first-level cache.
        for (int x = xs; x < xe; x += kRun) {
            if (item.shader->tintOnly) {
                DrawTintedRun(item, inv, ku, kv, tint, x, y, std::min(kRun, xe - x));
            } else {
                DrawRun(item, inv, ku, kv, context, x, y, std::min(kRun, xe - x));
            }
        }
    }
}

void Compositor::DrawRun(const Item& item, const Affine2& inv, float ku, float kv,
                         const ShadeContext& context, int xs, int y, int n) {
    const Texture& texture = *item.texture;
    const RectInt& src = item.source;
    const float invTexW = 1.0f / static_cast<float>(texture.Width());
    const float invTexH = 1.0f / static_cast<float>(texture.Height());
    const auto [py, px0, u0, v0, tx0, ty0, txStep, tyStep, nearest] = PlaceRun(src, inv, xs, y, n);
    const Colour32* texels = texture.Pixels().data();
    for (int i = 0; i < n; ++i) {
        const float px = px0 + i;
        const float u = inv.a * px + u0, v = inv.b * px + v0;
        const float cu = Clamp01(0.5f + std::min(u, 1 - u) * ku);
        const float cv = Clamp01(0.5f + std::min(v, 1 - v) * kv);
        coverage_[i] = cu * cv;
        const float tx = tx0 + i * txStep, ty = ty0 + i * tyStep;
        if (item.uniform) {
            const Colour32 t = item.uniformTexel;
            texels_[i] = {t.r * kInv255, t.g * kInv255, t.b * kInv255, t.a * kInv255};
        } else if (nearest) {
            const int ix = std::clamp(static_cast<int>(tx), src.x, src.Right() - 1);
            const int iy = std::clamp(static_cast<int>(ty), src.y, src.Top() - 1);
            const Colour32 t = texels[ix + iy * texture.Width()];
            texels_[i] = {t.r * kInv255, t.g * kInv255, t.b * kInv255, t.a * kInv255};
        } else {
            texels_[i] = SampleBilinear(texture, tx, ty, src);
        }
        uvs_[i] = {tx * invTexW, ty * invTexH};
        worlds_[i] = screenToWorld_.Apply({px, py});
    }
    item.shader->shade(context,
                       ShadeSpan{n, texels_.data(), uvs_.data(), worlds_.data(), out_.data()});

    Colour32* row = framebuffer_->Pixels().data() + static_cast<size_t>(y) * width_ + xs;
    for (int i = 0; i < n; ++i) {
        const ColourF o = out_[i];
        const float a = Clamp01(o.a) * coverage_[i];
        if (a <= 0) continue;
        Colour32& d = row[i];
        if (a >= 1) {
            d = {ToByte(o.r), ToByte(o.g), ToByte(o.b), 255};
            continue;
        }
        const float keep = 1 - a;
        d = {ToByte(Clamp01(o.r) * a + d.r * kInv255 * keep),
             ToByte(Clamp01(o.g) * a + d.g * kInv255 * keep),
             ToByte(Clamp01(o.b) * a + d.b * kInv255 * keep), ToByte(a + d.a * kInv255 * keep)};
    }
}

// The default shader's run, fused: the same arithmetic as DrawRun followed by the default
// shader, pixel by pixel and lane for lane, so it draws exactly the same, without the scratch
// rows, the UVs and world positions nobody reads, and with shortcuts where the result is
// known: no coverage or a transparent texel leaves the pixel alone, and an opaque texel drawn
// whole under a white tint is the texel itself.
void Compositor::DrawTintedRun(const Item& item, const Affine2& inv, float ku, float kv,
                               ColourF tint, int xs, int y, int n) {
    if (item.uniform) {
        DrawUniformRun(item, inv, ku, kv, tint, xs, y, n);
        return;
    }
    const Texture& texture = *item.texture;
    const RectInt& src = item.source;
    // Named members rather than a structured binding: the lambdas below read them.
    const RunPlacement run = PlaceRun(src, inv, xs, y, n);
    const bool white = tint.r == 1 && tint.g == 1 && tint.b == 1 && tint.a == 1;
    const lanes::F4 k{tint.r, tint.g, tint.b, tint.a};
    const Colour32* texels = texture.Pixels().data();
    const int texW = texture.Width();
    Colour32* row = framebuffer_->Pixels().data() + static_cast<size_t>(y) * width_ + xs;
    float coverages[kRun];
    lanes::RunCoverage(inv, run.u0, run.v0, run.px0, ku, kv, n, coverages);

    // One texel per pixel: the texel under pixel i is i whole texels from the first, along x
    // or along y (the pixel centres sit within 1/256 of texel centres, far from a boundary).
    // Checked at both ends of the run against the exact rule.
    auto texelAt = [&](int i) {
        const float tx = run.tx0 + i * run.txStep, ty = run.ty0 + i * run.tyStep;
        const int ix = std::clamp(static_cast<int>(tx), src.x, src.Right() - 1);
        const int iy = std::clamp(static_cast<int>(ty), src.y, src.Top() - 1);
        return ix + iy * texW;
    };
    const int dx = run.txStep == 0 ? 0 : run.txStep > 0 ? 1 : -1;
    const int dy = run.tyStep == 0 ? 0 : run.tyStep > 0 ? 1 : -1;
    const int fx = sampling::FloorToInt(run.tx0), fy = sampling::FloorToInt(run.ty0);
    auto stepped = [&](int i) {
        return std::clamp(fx + i * dx, src.x, src.Right() - 1) +
               std::clamp(fy + i * dy, src.y, src.Top() - 1) * texW;
    };
    const bool stepping = run.nearest && (dx == 0) != (dy == 0) && stepped(0) == texelAt(0) &&
                          stepped(n - 1) == texelAt(n - 1) && std::fabs(run.tx0) < 1e6f &&
                          std::fabs(run.ty0) < 1e6f;

    for (int i = 0; i < n; ++i) {
        const float coverage = coverages[i];
        if (coverage <= 0) continue;
        lanes::F4 s;
        Colour32 t;
        lanes::Sample sample = lanes::Sample::kTexel;
        if (stepping) {
            t = texels[stepped(i)];
        } else if (run.nearest) {
            t = texels[texelAt(i)];
        } else {
            const float tx = run.tx0 + i * run.txStep, ty = run.ty0 + i * run.tyStep;
            sample = lanes::SampleBilinear(texels, texW, tx, ty, src, t, s);
            if (sample == lanes::Sample::kNothing) continue;
        }
        if (sample == lanes::Sample::kTexel) {
            if (t.a == 0) continue;
            if (white && t.a == 255 && coverage >= 1) {
                row[i] = t;
                continue;
            }
            s = lanes::Of(t) * kInv255;
        }
        const lanes::F4 o = s * k;
        const float a = Clamp01(o[3]) * coverage;
        if (a <= 0) continue;
        Colour32& d = row[i];
        if (a >= 1) {
            d = lanes::ToBytes(o);
            d.a = 255;
            continue;
        }
        const float keep = 1 - a;
        lanes::F4 mixed = lanes::Clamp01(o) * a;
        mixed[3] = a;
        d = lanes::ToBytes(mixed + lanes::Of(d) * kInv255 * keep);
    }
}

// A run over a source of one colour (a plain rectangle): every pixel shows that texel, so
// the shaded colour is worked out once, and a pixel covered whole is simply set to it.
void Compositor::DrawUniformRun(const Item& item, const Affine2& inv, float ku, float kv,
                                ColourF tint, int xs, int y, int n) {
    const lanes::F4 k{tint.r, tint.g, tint.b, tint.a};
    const RunPlacement run = PlaceRun(item.source, inv, xs, y, n);
    const Colour32 t = item.uniformTexel;
    if (t.a == 0) return;
    const lanes::F4 o = lanes::Of(t) * kInv255 * k;
    const float alpha = Clamp01(o[3]);
    if (alpha <= 0) return;
    Colour32 whole = lanes::ToBytes(o);
    whole.a = 255;
    const lanes::F4 straight = lanes::Clamp01(o);
    Colour32* row = framebuffer_->Pixels().data() + static_cast<size_t>(y) * width_ + xs;
    float coverages[kRun];
    lanes::RunCoverage(inv, run.u0, run.v0, run.px0, ku, kv, n, coverages);
    for (int i = 0; i < n; ++i) {
        const float a = alpha * coverages[i];
        if (a <= 0) continue;
        if (a >= 1) {
            int end = i + 1;
            while (end < n && alpha * coverages[end] >= 1) ++end;
            std::fill(row + i, row + end, whole);
            i = end - 1;
            continue;
        }
        Colour32& d = row[i];
        const float keep = 1 - a;
        lanes::F4 mixed = straight * a;
        mixed[3] = a;
        d = lanes::ToBytes(mixed + lanes::Of(d) * kInv255 * keep);
    }
}

}  // namespace eng
