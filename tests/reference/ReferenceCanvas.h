#pragma once
// The brush canvas written the plain, slow way, step by step as the painting rules read:
// every brush call copies the whole texture into a working array and back, every stamp
// takes (radius + 1) x 360 samples with cos and sin, every sample converts the colour and
// writes its pixel. Tests and benchmarks hold the fast canvas against it; the game never
// uses it.
//
// A column outside 0 .. W - 1 paints nothing, on either canvas: it never lands on the
// neighbouring row.
//
// Where the rules leave a choice, it makes the same one as the game's canvas: element numbers
// in 64 bits, centres beyond 2^30 pixels and lines of more than 2^20 stamps (a pointer far off
// every canvas) stamp nothing more than their start, a crayon, pencil or pattern stamp without
// grain or pattern pixels paints the plain pen colour.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/gfx/Texture.h"
#include "engine/math/Affine2.h"
#include "game/shell/PaintUtility.h"

namespace PaintTest {

using Paint::Colour32;
using Paint::ColourF;
using Paint::PaintUtility;
using Paint::Vec2;

class ReferenceCanvas {
public:
    ReferenceCanvas(eng::TexturePtr texture, int width)
        : drawable_texture(std::move(texture)), W(width) {}

    eng::TexturePtr drawable_texture;
    int W;  // row width of every element number
    PaintUtility::ColourObjType _CurrentUsedType = PaintUtility::ColourObjType::Crayon;
    std::vector<Colour32> _patternTexPixel;
    bool hasPatternPixels = false;
    std::vector<Colour32> Pixel_Cur_colors;

    // The start of a brush call: a fresh working copy of every pixel.
    void TakePixels() { Pixel_Cur_colors = drawable_texture->GetPixels(); }

    // The whole working copy goes back into the texture, which is uploaded.
    void ApplyMarkedPixelChanges() {
        drawable_texture->SetPixels(Pixel_Cur_colors);
        drawable_texture->Apply();
    }

    void CreatBGtex(const eng::Texture* texture) {
        if (texture == nullptr || texture->Width() < 1024 || texture->Height() < 1024) return;
        _patternTexPixel = texture->GetPixels();
        hasPatternPixels = true;
    }

    void ColourBetween(Vec2 start_point, Vec2 end_point, int width, ColourF color,
                       float spacing = 7.0f) {
        float d = std::sqrt((start_point.x - end_point.x) * (start_point.x - end_point.x) +
                            (start_point.y - end_point.y) * (start_point.y - end_point.y));
        float step = spacing / d;
        if (d / spacing > float(1 << 20)) {
            MarkPixelsToColour(start_point, width, color);
            return;
        }
        float t = 0;
        do {
            float c = std::clamp(t, 0.0f, 1.0f);
            Vec2 at{start_point.x + (end_point.x - start_point.x) * c,
                    start_point.y + (end_point.y - start_point.y) * c};
            MarkPixelsToColour(at, width, color);
            t = t + step;
        } while (t <= 1);
    }

    void MarkPixelsToColour(Vec2 center_pixel, int pen_thickness, ColourF color_of_pen) {
        if (!(std::fabs(center_pixel.x) <= float(1 << 30) &&
              std::fabs(center_pixel.y) <= float(1 << 30))) {
            return;
        }
        for (int r = 0; r <= pen_thickness; r++) {
            for (int a = 0; a < 360; a++) {
                float angle = static_cast<float>(a) * 3.14159274f / 180.0f;
                double x = static_cast<double>(center_pixel.x) +
                           std::cos(static_cast<double>(angle)) * static_cast<double>(r);
                double y = static_cast<double>(center_pixel.y) +
                           std::sin(static_cast<double>(angle)) * static_cast<double>(r);
                MarkPixelToChange(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y),
                                  color_of_pen);
            }
        }
    }

    void MarkPixelToChange(std::int32_t x, std::int32_t y, ColourF color) {
        std::int64_t i = static_cast<std::int64_t>(x) + static_cast<std::int64_t>(y) * W;
        if (i < 0 || i >= static_cast<std::int64_t>(Pixel_Cur_colors.size())) return;
        if (x < 0 || x >= W) return;
        bool havePattern =
            hasPatternPixels && i < static_cast<std::int64_t>(_patternTexPixel.size());
        switch (_CurrentUsedType) {
            case PaintUtility::ColourObjType::Crayon:
            case PaintUtility::ColourObjType::Pencile:
                if (havePattern) {
                    ColourF g = Paint::ToColourF(_patternTexPixel[i]);
                    Pixel_Cur_colors[i] = Paint::ToColour32(
                        {color.r * g.r, color.g * g.g, color.b * g.b, color.a * g.a});
                } else {
                    Pixel_Cur_colors[i] = Paint::ToColour32(color);
                }
                break;
            case PaintUtility::ColourObjType::Brush:
            case PaintUtility::ColourObjType::Eraser:
                Pixel_Cur_colors[i] = Paint::ToColour32(color);
                break;
            case PaintUtility::ColourObjType::Pattern:
                Pixel_Cur_colors[i] = havePattern ? _patternTexPixel[i] : Paint::ToColour32(color);
                break;
            default:
                break;
        }
    }

    static Vec2 WorldToPixelCoordinates(Vec2 world_position, const eng::Affine2& worldToLocal,
                                        float spriteW, float spriteH, float boundsW, float scaleX) {
        Vec2 local = worldToLocal.Apply(world_position);
        float k = (spriteW / boundsW) * scaleX;
        float px = spriteW * 0.5f + local.x * k;
        float py = spriteH * 0.5f + local.y * k;
        return {Round(px), Round(py)};
    }

    // One brush call of the piece canvas, with the pixel under the pointer already found.
    void PenBrush(Vec2 pixel, Vec2& previous_drag_position, int Pen_Width, Colour32 Pen_Colour) {
        TakePixels();
        ColourF pen = Paint::ToColourF(Pen_Colour);
        if (previous_drag_position == Vec2{0, 0}) {
            MarkPixelsToColour(pixel, Pen_Width, pen);
        } else {
            ColourBetween(previous_drag_position, pixel, Pen_Width, pen);
        }
        ApplyMarkedPixelChanges();
        previous_drag_position = pixel;
    }

private:
    static float Round(float v) {
        double r = std::nearbyint(static_cast<double>(v));  // ties to even in the default mode
        if (!(r >= -2147483648.0 && r <= 2147483647.0)) r = -2147483648.0;
        return static_cast<float>(static_cast<std::int32_t>(r));
    }
};

}  // namespace PaintTest
