#include "content/shaders/MagicBrushShader.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/gfx/ComputeShader.h"

namespace Content {
namespace {

using eng::ComputeParamKind;
using eng::KernelArgs;
using eng::TextureAccess;
using eng::ThreadGroup;
using eng::ThreadId;

const std::vector<eng::KernelTexture> kTextures = {{"_Canvas", TextureAccess::ReadWrite},
                                                   {"ImageInput", TextureAccess::Read}};

std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f);
}

// The input texel nearest to the centre of canvas pixel (x, y).
eng::Colour32 InputUnder(const eng::Texture& input, int x, int y, int width, int height) {
    const int ix =
        std::min(static_cast<int>((x + 0.5f) * input.Width() / width), input.Width() - 1);
    const int iy =
        std::min(static_cast<int>((y + 0.5f) * input.Height() / height), input.Height() - 1);
    return input.GetPixel(ix, iy);
}

// The canvas texels of one group, clipped to the canvas.
eng::RectInt GroupBox(const ThreadGroup& group, int width, int height) {
    const ThreadId first = group.FirstThread();
    return eng::RectInt{static_cast<int>(first.x), static_cast<int>(first.y),
                        static_cast<int>(group.size.x), static_cast<int>(group.size.y)}
        .Intersect({0, 0, width, height});
}

// What "InitBackground" works out once per dispatch: for each canvas column the input column
// under its centre, and for each channel the frosted value of every input byte. Each is the
// very sum the kernel would do per pixel, so the texels are the same.
struct Frosting {
    std::vector<int> inputColumn;
    std::uint8_t channel[3][256];
};

eng::GroupBody InitBackground(const KernelArgs& args) {
    eng::Texture& canvas = args.ReadWrite("_Canvas");
    const eng::Texture& input = args.Read("ImageInput");
    const eng::Vec4 bg = args.Vector("_BackgroundColour");
    const int width = std::min(static_cast<int>(args.Float("_CanvasWidth")), canvas.Width());
    const int height = std::min(static_cast<int>(args.Float("_CanvasHeight")), canvas.Height());
    const float cover = std::clamp(bg.w, 0.0f, 1.0f);
    // The frost's share of each channel is the same over the whole canvas.
    const float frost[3] = {bg.x * 255 * cover, bg.y * 255 * cover, bg.z * 255 * cover};
    const float through = 1 - cover;
    const int inWidth = input.Width();
    auto table = std::make_shared<Frosting>();
    table->inputColumn.resize(static_cast<std::size_t>(std::max(width, 0)));
    for (int x = 0; x < width; ++x) {
        table->inputColumn[x] =
            std::min(static_cast<int>((x + 0.5f) * inWidth / width), inWidth - 1);
    }
    for (int c = 0; c < 3; ++c) {
        for (int v = 0; v < 256; ++v) table->channel[c][v] = ToByte(frost[c] + v * through);
    }
    return [&canvas, &input, table, width, height](const ThreadGroup& group) {
        const eng::RectInt box = GroupBox(group, width, height);
        if (box.Empty()) return false;
        const std::span<eng::Colour32> out = canvas.Pixels();
        const std::span<const eng::Colour32> in = input.Pixels();
        const int inWidth = input.Width(), inHeight = input.Height();
        const int* column = table->inputColumn.data();
        const auto& frosted = table->channel;
        int lastRow = -1;  // the input row under the group's row before
        for (int y = box.y; y < box.Top(); ++y) {
            const int iy = std::min(static_cast<int>((y + 0.5f) * inHeight / height), inHeight - 1);
            eng::Colour32* outRow = out.data() + static_cast<std::size_t>(y) * canvas.Width();
            if (iy == lastRow) {
                // A canvas larger than the input meets the same input row again: the same
                // pixels as the row below, which this group wrote.
                std::copy_n(outRow - canvas.Width() + box.x, box.w, outRow + box.x);
                continue;
            }
            lastRow = iy;
            const eng::Colour32* inRow = in.data() + static_cast<std::size_t>(iy) * inWidth;
            for (int x = box.x; x < box.Right(); ++x) {
                const eng::Colour32 texel = inRow[column[x]];
                outRow[x] = {frosted[0][texel.r], frosted[1][texel.g], frosted[2][texel.b], 255};
            }
        }
        return true;
    };
}

struct Stroke {
    float ax, ay, bx, by;  // from the previous to this frame's pointer position
    float radius, rim;
    float brush[4];  // 0..255
    bool texturePaint, colourBlend;
    eng::RectInt box;  // the pixels the capsule can reach
};

Stroke ReadStroke(const KernelArgs& args, int width, int height) {
    const eng::Vec4 a = args.Vector("_PreviousMousePosition");
    const eng::Vec4 b = args.Vector("_MousePosition");
    const eng::Vec4 c = args.Vector("_BrushColour");
    Stroke s{a.x,
             a.y,
             b.x,
             b.y,
             0,
             0,
             {c.x * 255, c.y * 255, c.z * 255, std::clamp(c.w, 0.0f, 1.0f)},
             args.Bool("IsTexturePaintMode"),
             args.Bool("IsColorBlendMode"),
             {}};
    s.radius = std::clamp(args.Float("_BrushSize") / 2, 0.5f, 4096.0f);
    s.rim =
        std::max(1.0f, s.radius * std::clamp(args.Float("_StrokeSmoothingInterval"), 0.0f, 1.0f));
    const float reach = s.radius + 1;
    const float left = std::floor(std::min(a.x, b.x) - reach),
                right = std::ceil(std::max(a.x, b.x) + reach);
    const float bottom = std::floor(std::min(a.y, b.y) - reach),
                top = std::ceil(std::max(a.y, b.y) + reach);
    const float lo = -1, hi = 65536;  // pointer positions far off the canvas clamp harmlessly
    const int l = static_cast<int>(std::clamp(left, lo, hi)),
              r = static_cast<int>(std::clamp(right, lo, hi));
    const int bo = static_cast<int>(std::clamp(bottom, lo, hi)),
              t = static_cast<int>(std::clamp(top, lo, hi));
    s.box = eng::RectInt{l, bo, r - l, t - bo}.Intersect({0, 0, width, height});
    return s;
}

// The squared distance from (px, py) to the stroke's segment.
float Distance2(const Stroke& s, float px, float py) {
    const float dx = s.bx - s.ax, dy = s.by - s.ay;
    const float length2 = dx * dx + dy * dy;
    float t = 0;
    if (length2 > 0) t = std::clamp(((px - s.ax) * dx + (py - s.ay) * dy) / length2, 0.0f, 1.0f);
    const float ex = px - (s.ax + t * dx), ey = py - (s.ay + t * dy);
    return ex * ex + ey * ey;
}

// How much of the brush reaches the pixel centre (px, py): 1 inside, fading over the rim.
float Coverage(const Stroke& s, float px, float py) {
    const float d2 = Distance2(s, px, py);
    if (d2 >= s.radius * s.radius) return 0;
    const float c = std::clamp((s.radius - std::sqrt(d2)) / s.rim, 0.0f, 1.0f);
    return c * c * (3 - 2 * c);
}

// Whether no pixel of the box can be reached: its centre is farther from the segment than
// the radius and half its diagonal.
bool BeyondReach(const Stroke& s, const eng::RectInt& box) {
    const float cx = box.x + box.w * 0.5f, cy = box.y + box.h * 0.5f;
    const float reach = s.radius + 0.5f * std::sqrt(float(box.w * box.w + box.h * box.h));
    return Distance2(s, cx, cy) > reach * reach;
}

// Where pixel centres on row centre py can lie inside the capsule: the hull of the two end
// discs' chords and the swept band's run, grown by a pixel so that rounding never cuts the
// stroke. Empty (first > last) when the row misses it.
struct RowRun {
    float first, last;
};

RowRun CapsuleRow(const Stroke& s, float py) {
    RowRun run{1e30f, -1e30f};
    auto chord = [&](float cx, float cy) {
        const float h = s.radius * s.radius - (py - cy) * (py - cy);
        if (h <= 0) return;
        const float half = std::sqrt(h);
        run.first = std::min(run.first, cx - half);
        run.last = std::max(run.last, cx + half);
    };
    chord(s.ax, s.ay);
    chord(s.bx, s.by);
    const float dx = s.bx - s.ax, dy = s.by - s.ay;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length > 0) {
        // Along the segment 0..length, and within the radius across it; both linear in px.
        const float ux = dx / length, uy = dy / length;
        float lo = -1e30f, hi = 1e30f;
        auto within = [&](float slope, float at, float low, float high) {
            // low <= at + slope * (px - ax) <= high
            if (std::fabs(slope) < 1e-6f) {
                if (at < low || at > high) hi = -1e30f;
                return;
            }
            float a = s.ax + (low - at) / slope, b = s.ax + (high - at) / slope;
            if (a > b) std::swap(a, b);
            lo = std::max(lo, a);
            hi = std::min(hi, b);
        };
        within(ux, (py - s.ay) * uy, 0, length);
        within(-uy, (py - s.ay) * ux, -s.radius, s.radius);
        if (lo <= hi) {
            run.first = std::min(run.first, lo);
            run.last = std::max(run.last, hi);
        }
    }
    run.first -= 1;
    run.last += 1;
    return run;
}

eng::GroupBody Update(const KernelArgs& args) {
    if (!args.Bool("_MouseDown")) return nullptr;
    eng::Texture& canvas = args.ReadWrite("_Canvas");
    const eng::Texture& input = args.Read("ImageInput");
    const int width = std::min(static_cast<int>(args.Float("_CanvasWidth")), canvas.Width());
    const int height = std::min(static_cast<int>(args.Float("_CanvasHeight")), canvas.Height());
    const Stroke s = ReadStroke(args, width, height);
    args.SkipGroupsOutside(s.box);
    return [&canvas, &input, s, width, height](const ThreadGroup& group) {
        // Outside the stroke's box there is nothing to do.
        const eng::RectInt box = GroupBox(group, width, height).Intersect(s.box);
        if (box.Empty() || BeyondReach(s, box)) return false;
        bool wrote = false;
        for (int y = box.y; y < box.Top(); ++y) {
            const RowRun run = CapsuleRow(s, y + 0.5f);
            if (run.first > run.last) continue;
            const int x0 = std::max(box.x, static_cast<int>(std::floor(run.first - 0.5f)));
            const int x1 = std::min(box.Right(), static_cast<int>(std::ceil(run.last + 0.5f)) + 1);
            for (int x = x0; x < x1; ++x) {
                const float k0 = Coverage(s, x + 0.5f, y + 0.5f);
                if (k0 <= 0) continue;
                const eng::Colour32 was = canvas.GetPixel(x, y);
                float colour[3] = {s.brush[0], s.brush[1], s.brush[2]};
                float k = k0 * s.brush[3];
                if (s.texturePaint) {
                    const eng::Colour32 in = InputUnder(input, x, y, width, height);
                    colour[0] = in.r;
                    colour[1] = in.g;
                    colour[2] = in.b;
                    k = k0;
                }
                const float old[3] = {static_cast<float>(was.r), static_cast<float>(was.g),
                                      static_cast<float>(was.b)};
                if (s.colourBlend) {
                    for (int i = 0; i < 3; ++i) colour[i] = (colour[i] + old[i]) / 2;
                }
                const eng::Colour32 now{ToByte(old[0] + (colour[0] - old[0]) * k),
                                        ToByte(old[1] + (colour[1] - old[1]) * k),
                                        ToByte(old[2] + (colour[2] - old[2]) * k),
                                        ToByte(was.a + (255.0f - was.a) * k)};
                if (!(now == was)) {
                    canvas.SetPixel(x, y, now);
                    wrote = true;
                }
            }
        }
        return wrote;
    };
}

}  // namespace

std::shared_ptr<eng::ComputeShader> MakeMagicBrushShader() {
    auto shader = std::make_shared<eng::ComputeShader>(kMagicBrushShader);
    const eng::ThreadGroupSize group{kMagicBrushGroupSize, kMagicBrushGroupSize, 1};
    shader->AddKernel({"InitBackground",
                       group,
                       {{"_BackgroundColour", ComputeParamKind::Vector},
                        {"_CanvasWidth", ComputeParamKind::Float},
                        {"_CanvasHeight", ComputeParamKind::Float}},
                       kTextures,
                       InitBackground});
    shader->AddKernel({"Update",
                       group,
                       {{"_PreviousMousePosition", ComputeParamKind::Vector},
                        {"_MousePosition", ComputeParamKind::Vector},
                        {"_MouseDown", ComputeParamKind::Int},
                        {"_BrushSize", ComputeParamKind::Float},
                        {"_BrushColour", ComputeParamKind::Vector},
                        {"IsTexturePaintMode", ComputeParamKind::Int},
                        {"IsColorBlendMode", ComputeParamKind::Int},
                        {"_StrokeSmoothingInterval", ComputeParamKind::Float},
                        {"_CanvasWidth", ComputeParamKind::Float},
                        {"_CanvasHeight", ComputeParamKind::Float}},
                       kTextures,
                       Update});
    return shader;
}

}  // namespace Content
