#pragma once
// The round button face the game's icon buttons share (a dark rim, a lip below, a shine on
// top) with a white shape on it over a soft drop.

#include <algorithm>

#include "content/art/Sdf.h"
#include "content/art/Sketch.h"
#include "content/art/UiArt.h"

namespace Content::Art {

// `shape` is a signed distance in the button's kIconButtonSize square, negative inside.
template <class Shape>
eng::TexturePtr DrawRoundButton(ColourF colour, Shape shape, const char* name) {
    const ColourF line = Rgb(52, 40, 62);
    const int n = kIconButtonSize;
    Sketch s(n, n);
    auto face = [](Vec2 p) { return SdCircle(p, {64, 68}, 56); };
    auto lip = [](Vec2 p) { return SdCircle(p, {64, 62}, 56); };
    s.Fill([&](Vec2 p) { return std::min(face(p), lip(p)) - 4.0f; }, line);
    s.Fill(lip, Shade(colour, 0.72f));
    s.Fill(face, [&](Vec2 p) {
        return Mix(Shade(colour, 0.92f), Lighten(colour, 0.18f), Clamp01((p.y - 12) / 112));
    });
    s.FillInside(
        [&](Vec2 p) {
            return std::max(SdEllipse(p, {64, 100}, {40, 18}), face(p) + 5);
        },
        Rgb(255, 255, 255, 70));
    s.Fill([&](Vec2 p) { return shape(p + Vec2{0, 3}) - 1.0f; }, Rgb(0, 0, 0, 60));
    s.Fill(shape, Rgb(255, 255, 255));
    return s.ToTexture(name);
}

}  // namespace Content::Art
