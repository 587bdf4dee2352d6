#pragma once
// The magic page's brush-size slider as it looks: a groove, its yellow fill, their round
// ends, the knob, and a small and a big brush dot beside it. The page's builder draws them,
// and its preparation makes them ahead, while the loading page shows.

#include "engine/gfx/Texture.h"

namespace Content {

struct MagicPageSliderArt {
    static constexpr int kBand = 100, kGroove = 30, kKnob = 76;  // a band a finger can hold

    eng::TexturePtr groove, fill, rightEnd, leftEnd, knob, smallBrush, largeBrush;
};

// Made once (the art's caches keep them).
MagicPageSliderArt MakeMagicPageSliderArt();

}  // namespace Content
