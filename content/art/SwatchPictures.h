#pragma once
// The pictures of the palette swatches, drawn by code: 128 x 160 pixels, upright, on a
// transparent background, with a dark cartoon outline and a light highlight.
//
// Each picture is drawn in its swatch's own colour (the palettes give every swatch its own
// sprite), so it is shown as it is, untinted. Built on first use per colour and shared after;
// treat the textures as read-only.

#include <vector>

#include "content/art/PaletteColours.h"
#include "content/art/Patterns.h"
#include "engine/gfx/Texture.h"

namespace Content::Art {

inline constexpr int kSwatchWidth = 128;
inline constexpr int kSwatchHeight = 160;

eng::TexturePtr CrayonSwatch(eng::Colour32 colour);
eng::TexturePtr PencilSwatch(eng::Colour32 colour);
eng::TexturePtr GlitterSwatch(eng::Colour32 colour);  // a tube of glitter glue
eng::TexturePtr PaintSwatch(eng::Colour32 colour);    // a blob of paint, for the brushes
eng::TexturePtr PatternSwatch(PatternKind kind);      // a rounded chip showing the pattern
eng::TexturePtr EraserSwatch();
// The pattern a chip shows, made in bands (PatternInBands) and shared while anything holds
// it: a loading page makes its bands ahead, then PatternSwatch finds them made.
eng::TexturePtr PatternForSwatch(PatternKind kind);
bool PatternSwatchMade(PatternKind kind);

// One picture per palette entry, in palette order: the sprite lists of the palettes.
std::vector<eng::TexturePtr> CrayonSwatches();
std::vector<eng::TexturePtr> PencilSwatches();
std::vector<eng::TexturePtr> GlitterSwatches();
std::vector<eng::TexturePtr> PaintSwatches();
std::vector<eng::TexturePtr> PatternSwatches();  // in the order of kAllPatterns

}  // namespace Content::Art
