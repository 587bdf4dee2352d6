#pragma once
// The colour lists of the palettes. Every category has its own list, in swatch order; the
// crayon list is the reference list: colour-by-number pictures are coloured only with crayon
// colours, so each crayon is distinct enough for a child to tell it from every other.

#include <span>
#include <string_view>
#include <vector>

#include "engine/math/Colour.h"

namespace Content::Art {

struct NamedColour {
    std::string_view name;
    eng::Colour32 colour;
};

// 16 crayons: the rainbow, pink, brown, three skin tones, grey, black and an off-white.
std::span<const NamedColour> CrayonPalette();
// 16 pencils, softer and more varied shades than the crayons.
std::span<const NamedColour> PencilPalette();
// 10 glitter colours (tap colouring only), gold and silver among them.
std::span<const NamedColour> GlitterPalette();
// 14 poster-paint brush colours, white included.
std::span<const NamedColour> BrushPalette();

// What the eraser paints: the white of the paper.
eng::Colour32 EraserColour();

// The bare colours of a palette, as the palette controllers' colour lists want them.
std::vector<eng::Colour32> Colours(std::span<const NamedColour> palette);
std::vector<eng::ColourF> ColoursF(std::span<const NamedColour> palette);

// The crayon of that name, or none (null) with a warning naming it.
const NamedColour* FindCrayon(std::string_view name);

}  // namespace Content::Art
