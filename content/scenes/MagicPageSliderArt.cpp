/*
 * Makes the seven textures of the brush-size slider from the shared slider and icon drawing
 * functions, using one colour for the groove, one for the fill and knob, and one for the dots.
 */
#include "content/scenes/MagicPageSliderArt.h"

#include "content/art/SliderArt.h"
#include "content/art/UiArt.h"

namespace Content {

MagicPageSliderArt MakeMagicPageSliderArt() {
    using Art::SliderEnd;
    constexpr int kBand = MagicPageSliderArt::kBand, kGroove = MagicPageSliderArt::kGroove;
    const eng::Colour32 groove{222, 214, 234, 255}, fill{255, 214, 60, 255};
    const eng::Colour32 dots{120, 90, 200, 255};
    MagicPageSliderArt art;
    art.groove = Art::SliderStrip(kGroove, kBand, groove);
    art.fill = Art::SliderStrip(kGroove, kBand, fill);
    art.rightEnd = Art::SliderCap(SliderEnd::Right, kGroove, kBand, groove);
    // The left end takes the fill's colour, because the fill starts there; the right end takes the
    // groove's.
    art.leftEnd = Art::SliderCap(SliderEnd::Left, kGroove, kBand, fill);
    art.knob = Art::SliderKnob(MagicPageSliderArt::kKnob, fill);
    art.smallBrush = Art::IconButton(Art::Icon::BrushSmall, dots);
    art.largeBrush = Art::IconButton(Art::Icon::BrushLarge, dots);
    return art;
}

}  // namespace Content
