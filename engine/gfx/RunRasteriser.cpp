#include "engine/gfx/RunRasteriser.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/gfx/ColourLanes.h"
#include "engine/gfx/Sampling.h"
#include "engine/gfx/WideBlend.h"

namespace eng {

namespace {

using lanes::Clamp01;
using lanes::kInv255;
using lanes::ToByte;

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

// The edge coverage of pixels from..to-1 of a run, at centres px0 + i, four at a time: the
// quad coordinates there are u = inv.a * px + u0 and v = inv.b * px + v0, and ku, kv are
// screen pixels per unit of u and of v. The same sums as one pixel at a time, so a pixel's
// coverage does not depend on where the four-pixel groups start.
void RunCoverageEach(const Affine2& inv, float u0, float v0, float px0, float ku, float kv,
                     int from, int to, float* coverage);

// A pixel's coverage by one pair of a quad's edges, at quad coordinate t with k screen pixels
// per unit: the one rule every coverage path shares, so that all of them agree to the bit.
[[gnu::always_inline]] inline float EdgeCoverage(float t, float k) {
    return Clamp01(0.5f + std::min(t, 1 - t) * k);
}

// Along a row of an unturned quad v is the same at every pixel, and away from the quad's left
// and right edges the u factor is exactly 1, so those pixels' coverage is the v factor alone.
// The u factor rises and falls once along the row (each step of its sums is monotonic), so
// where it is 1 at both ends of a stretch it is 1 throughout; the ends are checked with the
// exact sums. False when the row has no such stretch worth the check.
bool RunCoverageInside(const Affine2& inv, float u0, float v0, float px0, float ku, float kv,
                       int from, int to, float* coverage) {
    const float a = inv.a;
    if (inv.b != 0 || a == 0 || to - from < 16) return false;
    auto cu = [&](int i) {
        const float u = a * (px0 + i) + u0;
        return EdgeCoverage(u, ku);
    };
    // Where u lies a pixel or more inside both edges.
    const float uIn = 1 / ku, uOut = 1 - 1 / ku;
    float lo = (uIn - u0) / a - px0, hi = (uOut - u0) / a - px0;
    if (a < 0) std::swap(lo, hi);
    if (!(lo < hi) || !(hi > from) || !(lo < to)) return false;
    const float end = static_cast<float>(to);
    const int first = std::max(from, static_cast<int>(std::ceil(std::clamp(lo, -1.0f, end))) + 1);
    const int last = std::min(to, static_cast<int>(std::floor(std::clamp(hi, -1.0f, end))));
    if (last - first < 8 || cu(first) != 1 || cu(last - 1) != 1) return false;
    const float cv = EdgeCoverage(v0, kv);
    RunCoverageEach(inv, u0, v0, px0, ku, kv, from, first, coverage);
    std::fill(coverage + first, coverage + last, cv);
    RunCoverageEach(inv, u0, v0, px0, ku, kv, last, to, coverage);
    return true;
}

void RunCoverage(const Affine2& inv, float u0, float v0, float px0, float ku, float kv, int from,
                 int to, float* coverage) {
    if (!RunCoverageInside(inv, u0, v0, px0, ku, kv, from, to, coverage)) {
        RunCoverageEach(inv, u0, v0, px0, ku, kv, from, to, coverage);
    }
}

void RunCoverageEach(const Affine2& inv, float u0, float v0, float px0, float ku, float kv,
                     int from, int to, float* coverage) {
    const float a = inv.a, b = inv.b;
    using lanes::F4;
    using lanes::I4;
    auto edge = [](F4 t, float k) {
        const F4 back = 1 - t;
        return lanes::Clamp01(0.5f + (back < t ? back : t) * k);
    };
    int i = from;
    for (; i + 4 <= to; i += 4) {
        const F4 px = px0 + __builtin_convertvector((I4{i, i + 1, i + 2, i + 3}), F4);
        const F4 c = edge(a * px + u0, ku) * edge(b * px + v0, kv);
        std::memcpy(coverage + i, &c, sizeof c);
    }
    for (; i < to; ++i) {
        const float px = px0 + i;
        const float u = a * px + u0, v = b * px + v0;
        coverage[i] = EdgeCoverage(u, ku) * EdgeCoverage(v, kv);
    }
}

// The pixels of a run that can show anything, from..to-1. Along a texture row (a quad not
// turned) every pixel reads the same one or two rows of texels; where all of its texels lie
// in those rows' clear ends it samples transparent and blends to nothing, so the run skips
// it. The bounds keep a quarter texel in hand and are checked with the run's own sums.
struct Visible {
    int from, to;
};
Visible VisiblePixels(const Texture& texture, const RectInt& src, const RunPlacement& run, int n) {
    const Texture::RowSpan* spans = texture.OpaqueSpans();
    if (!spans || run.tyStep != 0 || run.txStep == 0 || !(std::fabs(run.tx0) < 1e6f) ||
        !(std::fabs(run.txStep) < 1e6f)) {
        return {0, n};
    }
    int r0, r1;
    if (run.nearest) {
        r0 = r1 = std::clamp(static_cast<int>(run.ty0), src.y, src.Top() - 1);
    } else {
        const sampling::Taps taps = sampling::BilinearTaps(run.tx0, run.ty0, src);
        r0 = taps.y0;
        r1 = taps.y1;
    }
    const int c0 = std::min(spans[r0].first, spans[r1].first);
    const int c1 = std::max(spans[r0].last, spans[r1].last);
    if (c0 > c1) return {0, 0};  // both rows clear
    auto tx = [&](int i) { return run.tx0 + i * run.txStep; };
    // Left of column c0 (when something lies left of it) or right of c1, every tap is clear.
    const bool left = c0 > src.x, right = c1 < src.Right() - 1;
    const float leftEdge = c0 - 0.75f, rightEdge = c1 + 1.75f;
    auto clearLeft = [&](int i) { return tx(i) < leftEdge; };
    auto clearRight = [&](int i) { return tx(i) >= rightEdge; };
    // Texel coordinates move one way along the run, so each test holds for a prefix or a
    // suffix: estimate its length, then step until the pixel at the boundary passes.
    auto at = [&](float edge) {
        return std::clamp((edge - run.tx0) / run.txStep, -1.0f, n + 1.0f);
    };
    auto prefix = [&](auto clear, float edge) {
        int k = std::clamp(static_cast<int>(std::floor(at(edge))) - 1, 0, n);
        while (k > 0 && !clear(k - 1)) --k;
        return k;
    };
    auto suffix = [&](auto clear, float edge) {
        int k = std::clamp(static_cast<int>(std::ceil(at(edge))) + 1, 0, n);
        while (k < n && !clear(k)) ++k;
        return k;
    };
    Visible v{0, n};
    if (run.txStep > 0) {
        if (left) v.from = prefix(clearLeft, leftEdge);
        if (right) v.to = suffix(clearRight, rightEdge);
    } else {
        if (right) v.from = prefix(clearRight, rightEdge);
        if (left) v.to = suffix(clearLeft, leftEdge);
    }
    if (v.to < v.from) v.to = v.from;
    return v;
}

// The bilinear taps along x of columns xs..xe-1 of a row through an unturned quad whose
// pixels run from rowStart to rowEnd: each column's texel coordinate by the very sums of the
// run it falls in, so the taps are those every row's pixel in that column would work out.
// Beside them, each column's edge coverage along u (ku screen pixels per unit), by the sums
// RunCoverageEach does: a pixel's coverage is that times its row's coverage along v.
void MakeColumnTaps(const RectInt& src, const Affine2& inv, float ku, int y, int rowStart,
                    int rowEnd, int xs, int xe, std::vector<sampling::Taps>& out,
                    std::vector<float>& cover) {
    constexpr int kRun = RunRasteriser::kRun;
    out.resize(static_cast<std::size_t>(xe - xs));
    cover.resize(static_cast<std::size_t>(xe - xs));
    for (int x = rowStart + (xs - rowStart) / kRun * kRun; x < xe; x += kRun) {
        const int n = std::min(kRun, rowEnd - x);
        const RunPlacement run = PlaceRun(src, inv, x, y, n);
        for (int i = std::max(xs - x, 0); i < std::min(xe - x, n); ++i) {
            const float tx = run.tx0 + i * run.txStep;
            out[static_cast<std::size_t>(x + i - xs)] = sampling::BilinearTaps(tx, run.ty0, src);
            const float u = inv.a * (run.px0 + static_cast<float>(i)) + run.u0;
            cover[static_cast<std::size_t>(x + i - xs)] = EdgeCoverage(u, ku);
        }
    }
}

// The part of `v` that lies in from..to-1.
Visible Within(Visible v, int from, int to) {
    v.from = std::max(v.from, from);
    v.to = std::max(std::min(v.to, to), v.from);
    return v;
}

}  // namespace

void RunRasteriser::Draw(const DrawItem& item, const RectInt& area, const Target& target) {
    const Affine2 inv = item.toScreen.Inverse();
    // u = inv.a * x + inv.c * y + inv.tx; v = inv.b * x + inv.d * y + inv.ty.
    const float lenU = std::sqrt(inv.a * inv.a + inv.c * inv.c);
    const float lenV = std::sqrt(inv.b * inv.b + inv.d * inv.d);
    if (!(lenU > 0) || !(lenV > 0)) return;
    const float ku = 1 / lenU, kv = 1 / lenV;  // screen pixels per unit of u and of v

    const ShadeContext context{*item.material, item.tint, target.time};
    const ColourF m = item.materialColour, t = item.tint;
    const ColourF tint{t.r * m.r, t.g * m.g, t.b * m.b, t.a * m.a};
    Colour32* pixels = target.framebuffer.Pixels().data();
    const int width = target.framebuffer.Width();
    // Through an unturned quad u depends on the column alone and v on the row alone (the
    // rows' sums then differ only in v), so every row shares one table of taps along x.
    const bool unturned =
        inv.b == 0 && inv.c == 0 && !item.uniform && !target.tapsPerPixel && item.texture;
    thread_local std::vector<sampling::Taps> columns;
    thread_local std::vector<float> columnCover;
    bool columnsMade = false;
    int columnsStart = 0, columnsFrom = 0, columnsTo = 0;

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
        // The quad's pixels in this row, cut to the framebuffer but not to the area: runs
        // start at fixed places along the row, so a pixel's sums never depend on where the
        // redrawn area begins.
        const float first = std::max(lo - 0.5f, 0.0f);
        const float last = std::min(hi + 0.5f, static_cast<float>(width));
        if (!(first < last)) continue;
        const int rowStart = static_cast<int>(std::floor(first));
        const int rowEnd = std::min(static_cast<int>(std::ceil(last)), width);
        const int xs = std::max(rowStart, area.x), xe = std::min(rowEnd, area.Right());
        if (xs >= xe) continue;
        Colour32* row = pixels + static_cast<size_t>(y) * width;
        const int firstRun = rowStart + (xs - rowStart) / kRun * kRun;
        // Made on the first row that filters (a quad met texel for texel never needs it).
        if (unturned && !columnsMade &&
            !PlaceRun(item.source, inv, firstRun, y, std::min(kRun, rowEnd - firstRun)).nearest) {
            MakeColumnTaps(item.source, inv, ku, y, rowStart, rowEnd, xs, xe, columns, columnCover);
            columnsMade = true;
            columnsStart = rowStart;
            columnsFrom = xs;
            columnsTo = xe;
        }
        const bool byColumn =
            columnsMade && rowStart == columnsStart && xs == columnsFrom && xe == columnsTo;
        // In runs short enough for the scratch rows to stay in the first-level cache.
        for (int x = firstRun; x < xe; x += kRun) {
            const int n = std::min(kRun, rowEnd - x);
            const int from = std::max(xs - x, 0);
            const sampling::Taps* taps = byColumn ? columns.data() + (x + from - xs) : nullptr;
            const float* cover = byColumn ? columnCover.data() + (x + from - xs) : nullptr;
            const Run run{x, y, n, row + x, from, std::min(xe - x, n), taps, cover};
            if (!item.shader->tintOnly) {
                DrawShadedRun(item, inv, ku, kv, context, target.screenToWorld, run);
            } else {
                DrawTintedRun(item, inv, ku, kv, tint, run);
            }
        }
    }
}

namespace {

// Blends a straight-alpha colour `o` over `d` by `coverage`, lane by lane the same
// arithmetic as one channel at a time.
[[gnu::always_inline]] inline void BlendOver(Colour32& d, const lanes::F4& o, float coverage) {
    const float a = Clamp01(o[3]) * coverage;
    if (a <= 0) return;
    if (a >= 1) {
        d = lanes::ToBytes(o);
        d.a = 255;
        return;
    }
    const float keep = 1 - a;
    lanes::F4 mixed = lanes::Clamp01(o) * a;
    mixed[3] = a;
    d = lanes::ToBytes(mixed + lanes::Of(d) * kInv255 * keep);
}

}  // namespace

void RunRasteriser::DrawShadedRun(const DrawItem& item, const Affine2& inv, float ku, float kv,
                                  const ShadeContext& context, const Affine2& screenToWorld,
                                  const Run& run) {
    const Texture& texture = *item.texture;
    const RectInt& src = item.source;
    const int n = run.n;
    const float invTexW = 1.0f / static_cast<float>(texture.Width());
    const float invTexH = 1.0f / static_cast<float>(texture.Height());
    const RunPlacement place = PlaceRun(src, inv, run.xs, run.y, n);
    const auto [py, px0, u0, v0, tx0, ty0, txStep, tyStep, nearest] = place;
    const Colour32* texels = texture.Pixels().data();
    const int texW = texture.Width();
    // Scratch rows of this thread, so that bands of one redraw can run at once; made once
    // per thread (colours and points start zeroed, which would cost a fill per run).
    struct Scratch {
        float coverage[kRun];
        ColourF texel[kRun], out[kRun];
        Vec2 uvs[kRun], worlds[kRun];
        int pixel[kRun];  // the pixel of the run each shaded entry belongs to
    };
    thread_local Scratch scratch;
    float* coverage = scratch.coverage;
    ColourF* texel = scratch.texel;
    ColourF* out = scratch.out;
    Vec2* uvs = scratch.uvs;
    Vec2* worlds = scratch.worlds;
    int* pixel = scratch.pixel;
    // A shader that keeps clear texels clear is handed only the pixels that can show
    // something (covered, with a texel not transparent); the rest would blend to nothing.
    const bool onlyShowing = item.shader->clearStaysClear;
    const Visible visible =
        Within(onlyShowing && !item.uniform ? VisiblePixels(texture, src, place, n) : Visible{0, n},
               run.from, run.to);
    RunCoverage(inv, u0, v0, px0, ku, kv, visible.from, visible.to, coverage);
    // Taps along y, the same for the whole run (ty does not move along it).
    const bool byColumn = run.columns && !nearest;
    const sampling::Taps rowTaps =
        byColumn ? sampling::BilinearTaps(tx0, ty0, src) : sampling::Taps{};
    const Colour32* row0 = texels + static_cast<std::size_t>(rowTaps.y0) * texW;
    const Colour32* row1 = texels + static_cast<std::size_t>(rowTaps.y1) * texW;
    int count = 0;
    // A quad of one texel (the free canvas's paper): every pixel hands the shader the same
    // texel, turned to floats once, and only its place is worked out pixel by pixel.
    const Colour32 one = item.uniformTexel;
    const bool uniformShown = item.uniform && !(onlyShowing && one.a == 0);
    const ColourF oneTexel{one.r * kInv255, one.g * kInv255, one.b * kInv255, one.a * kInv255};
    for (int i = visible.from; i < visible.to && uniformShown; ++i) {
        if (onlyShowing && coverage[i] <= 0) continue;
        const float tx = tx0 + i * txStep, ty = ty0 + i * tyStep;
        texel[count] = oneTexel;
        uvs[count] = {tx * invTexW, ty * invTexH};
        worlds[count] = screenToWorld.Apply({px0 + i, py});
        pixel[count++] = i;
    }
    for (int i = visible.from; i < visible.to && !item.uniform; ++i) {
        if (onlyShowing && coverage[i] <= 0) continue;
        const float tx = tx0 + i * txStep, ty = ty0 + i * tyStep;
        Colour32 t{};
        lanes::F4 filtered{};
        lanes::Sample sample = lanes::Sample::kTexel;
        if (nearest) {
            const int ix = std::clamp(static_cast<int>(tx), src.x, src.Right() - 1);
            const int iy = std::clamp(static_cast<int>(ty), src.y, src.Top() - 1);
            t = texels[ix + iy * texW];
        } else if (byColumn) {
            const sampling::Taps& c = run.columns[i - run.from];
            sample = lanes::MixTaps(row0[c.x0], row0[c.x1], row1[c.x0], row1[c.x1], c.wx,
                                    rowTaps.wy, t, filtered);
        } else {
            sample = lanes::SampleBilinear(texels, texW, tx, ty, src, t, filtered);
        }
        if (sample == lanes::Sample::kTexel) {
            if (onlyShowing && t.a == 0) continue;
            texel[count] = {t.r * kInv255, t.g * kInv255, t.b * kInv255, t.a * kInv255};
        } else if (sample == lanes::Sample::kNothing) {
            if (onlyShowing) continue;
            texel[count] = {0, 0, 0, 0};
        } else {
            texel[count] = {filtered[0], filtered[1], filtered[2], filtered[3]};
        }
        const float px = px0 + i;
        uvs[count] = {tx * invTexW, ty * invTexH};
        worlds[count] = screenToWorld.Apply({px, py});
        pixel[count++] = i;
    }
    if (count == 0) return;
    item.shader->shade(context, ShadeSpan{count, texel, uvs, worlds, out});

    Colour32* row = run.row;
    for (int k = 0; k < count; ++k) {
        const ColourF o = out[k];
        BlendOver(row[pixel[k]], lanes::F4{o.r, o.g, o.b, o.a}, coverage[pixel[k]]);
    }
}

// The default shader's run, fused: the same arithmetic as DrawShadedRun followed by the
// default shader, pixel by pixel and lane for lane, so it draws exactly the same, without the
// scratch rows, the UVs and world positions nobody reads, and with shortcuts where the result
// is known: no coverage or a transparent texel leaves the pixel alone, and an opaque texel
// drawn whole under a white tint is the texel itself.
void RunRasteriser::DrawTintedRun(const DrawItem& item, const Affine2& inv, float ku, float kv,
                                  ColourF tint, const Run& where) {
    if (item.uniform) {
        DrawUniformRun(item, inv, ku, kv, tint, where);
        return;
    }
    const Texture& texture = *item.texture;
    const RectInt& src = item.source;
    const int n = where.n;
    // Named members rather than a structured binding: the lambdas below read them.
    const RunPlacement run = PlaceRun(src, inv, where.xs, where.y, n);
    const bool white = tint.r == 1 && tint.g == 1 && tint.b == 1 && tint.a == 1;
    const lanes::F4 k{tint.r, tint.g, tint.b, tint.a};
    const Colour32* texels = texture.Pixels().data();
    const int texW = texture.Width();
    Colour32* row = where.row;
    const Visible visible = Within(VisiblePixels(texture, src, run, n), where.from, where.to);
    if (visible.from >= visible.to) return;
    float coverages[kRun];
    const bool byColumn = where.columns && !run.nearest;
    if (byColumn) {
        // An unturned quad's coverage along u belongs to the column, along v to the row.
        const float cv = EdgeCoverage(run.v0, kv);
        for (int i = visible.from; i < visible.to; ++i) {
            coverages[i] = where.cover[i - where.from] * cv;
        }
    } else {
        RunCoverage(inv, run.u0, run.v0, run.px0, ku, kv, visible.from, visible.to, coverages);
    }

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

    // Taps along y, the same for the whole run (ty does not move along it).
    const sampling::Taps rowTaps =
        byColumn ? sampling::BilinearTaps(run.tx0, run.ty0, src) : sampling::Taps{};
    const Colour32* row0 = texels + static_cast<std::size_t>(rowTaps.y0) * texW;
    const Colour32* row1 = texels + static_cast<std::size_t>(rowTaps.y1) * texW;
    auto drawPixel = [&](int i) __attribute__((always_inline)) {
        const float coverage = coverages[i];
        if (coverage <= 0) return;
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
            if (sample == lanes::Sample::kNothing) return;
        }
        if (sample == lanes::Sample::kTexel) {
            if (t.a == 0) return;
            if (white && t.a == 255 && coverage >= 1) {
                row[i] = t;
                return;
            }
            s = lanes::Of(t) * kInv255;
        }
        const lanes::F4 o = s * k;
        const float a = Clamp01(o[3]) * coverage;
        if (a <= 0) return;
        Colour32& d = row[i];
        if (a >= 1) {
            d = lanes::ToBytes(o);
            d.a = 255;
            return;
        }
        const float keep = 1 - a;
        lanes::F4 mixed = lanes::Clamp01(o) * a;
        mixed[3] = a;
        d = lanes::ToBytes(mixed + lanes::Of(d) * kInv255 * keep);
    };
    int i = visible.from;
    if (stepping && white && dx == 1 && dy == 0) {
        // An opaque picture shown a texel a pixel along its rows (a canvas at the screen's
        // size): inside the source's columns a pixel covered whole by an opaque texel is that
        // texel, read straight along the row; every other pixel goes the general way.
        const int lo = std::clamp(src.x - fx, visible.from, visible.to);
        const int hi = std::clamp(src.Right() - fx, lo, visible.to);
        const int line = std::clamp(fy, src.y, src.Top() - 1) * texW + fx;
        for (; i < lo; ++i) drawPixel(i);
        for (; i < hi; ++i) {
            const Colour32 t = texels[line + i];
            if (t.a == 255 && coverages[i] >= 1) {
                row[i] = t;
            } else {
                drawPixel(i);
            }
        }
    }
    if (byColumn) {
        // Filtered through the column taps: eight pixels at a time, the same arithmetic.
        const WideBlend::Run wide{row,  coverages,  where.columns, where.from, row0,
                                  row1, rowTaps.wy, tint,          white};
        WideBlend::Draw(wide, i, visible.to);
        return;
    }
    for (; i < visible.to; ++i) drawPixel(i);
}

// A default-shader run over a source of one colour (a plain rectangle): every pixel shows
// that texel, so the shaded colour is worked out once, and a pixel covered whole is simply
// set to it.
void RunRasteriser::DrawUniformRun(const DrawItem& item, const Affine2& inv, float ku, float kv,
                                   ColourF tint, const Run& where) {
    const lanes::F4 k{tint.r, tint.g, tint.b, tint.a};
    const int n = where.n;
    const RunPlacement run = PlaceRun(item.source, inv, where.xs, where.y, n);
    const Colour32 t = item.uniformTexel;
    if (t.a == 0) return;
    const lanes::F4 o = lanes::Of(t) * kInv255 * k;
    const float alpha = Clamp01(o[3]);
    if (alpha <= 0) return;
    Colour32 whole = lanes::ToBytes(o);
    whole.a = 255;
    const lanes::F4 straight = lanes::Clamp01(o);
    Colour32* row = where.row;
    float coverages[kRun];
    RunCoverage(inv, run.u0, run.v0, run.px0, ku, kv, where.from, where.to, coverages);
    for (int i = where.from; i < where.to; ++i) {
        const float a = alpha * coverages[i];
        if (a <= 0) continue;
        if (a >= 1) {
            int end = i + 1;
            while (end < where.to && alpha * coverages[end] >= 1) ++end;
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

RectInt RunRasteriser::CoveredWhole(const DrawItem& item) {
    const Affine2& m = item.toScreen;
    if (!item.uniform || item.uniformTexel.a != 255 || !item.shader->opaqueStaysOpaque ||
        !(item.tint.a >= 1) || !(item.materialColour.a >= 1) || m.b != 0 || m.c != 0) {
        return {};
    }
    // Every pixel whose centre lies two pixels or more inside the quad has a whole coverage,
    // and its blend over anything sets it to the shaded colour alone.
    const float x0 = std::min(m.tx, m.tx + m.a), x1 = std::max(m.tx, m.tx + m.a);
    const float y0 = std::min(m.ty, m.ty + m.d), y1 = std::max(m.ty, m.ty + m.d);
    constexpr float kLimit = 1e7f;
    if (!(x0 > -kLimit && x1 < kLimit && y0 > -kLimit && y1 < kLimit)) return {};
    const int l = static_cast<int>(std::ceil(x0)) + 2, r = static_cast<int>(std::floor(x1)) - 2;
    const int b = static_cast<int>(std::ceil(y0)) + 2, t = static_cast<int>(std::floor(y1)) - 2;
    if (l >= r || b >= t) return {};
    return RectInt{l, b, r - l, t - b}.Intersect(item.bounds);
}

void RunRasteriser::Fill(Texture& framebuffer, const RectInt& area, const RectInt& view,
                         Colour32 bar, Colour32 clear) {
    Colour32* fb = framebuffer.Pixels().data();
    const int width = framebuffer.Width();
    for (int y = area.y; y < area.Top(); ++y) {
        Colour32* row = fb + static_cast<size_t>(y) * width;
        const bool rowInView = y >= view.y && y < view.Top();
        const int l = rowInView ? std::clamp(view.x, area.x, area.Right()) : area.Right();
        const int r = rowInView ? std::clamp(view.Right(), l, area.Right()) : area.Right();
        std::fill(row + area.x, row + l, bar);
        std::fill(row + l, row + r, clear);
        std::fill(row + r, row + area.Right(), bar);
    }
}

void RunRasteriser::Stretch(const Texture& source, Texture& framebuffer, const RectInt& area) {
    if (area.Empty() || source.Width() <= 0 || source.Height() <= 0) return;
    const RectInt all{0, 0, source.Width(), source.Height()};
    const float sx = static_cast<float>(source.Width()) / area.w;
    const float sy = static_cast<float>(source.Height()) / area.h;
    for (int y = area.y; y < area.Top(); ++y) {
        for (int x = area.x; x < area.Right(); ++x) {
            const ColourF c =
                SampleBilinear(source, (x - area.x + 0.5f) * sx, (y - area.y + 0.5f) * sy, all);
            framebuffer.SetPixel(x, y, {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)});
        }
    }
}

}  // namespace eng
