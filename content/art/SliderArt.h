#pragma once
// The pieces of a chunky slider that small fingers can hit: a rounded groove with an
// outline, built from a strip that stretches sideways and two end caps, and a big round
// knob. Every piece is `boxHeight` pixels tall with the groove (`grooveHeight` thick)
// across its middle, so the pieces line up however the slider stretches them. Built on
// first use and shared after (treat them as read-only).

#include "engine/gfx/Texture.h"

namespace Content::Art {

// A narrow strip of the groove; stretched across the slider's width it makes the groove.
eng::TexturePtr SliderStrip(int grooveHeight, int boxHeight, eng::Colour32 colour);
// A rounded end of the groove, grooveHeight wide: one half is the round end, the other half
// matches the strip (the left end is round on its left, the right end on its right).
enum class SliderEnd { Left, Right };
eng::TexturePtr SliderCap(SliderEnd end, int grooveHeight, int boxHeight, eng::Colour32 colour);
// A round white knob with a coloured middle, size x size.
eng::TexturePtr SliderKnob(int size, eng::Colour32 colour);

}  // namespace Content::Art
