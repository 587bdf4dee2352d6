#pragma once
// "Paint/MagicBrush", the compute shader of the magic page's canvas, with its two kernels:
//
// - "InitBackground" fills the canvas with the background colour laid over the input image
//   at the colour's alpha: alpha 1 is the plain colour, less lets the picture glimmer through.
// - "Update" paints a soft round stroke from "_PreviousMousePosition" to "_MousePosition": a
//   capsule of radius "_BrushSize" / 2, so a fast stroke has no gaps, whose soft rim is the
//   share "_StrokeSmoothingInterval" of the radius (at least a pixel). The colour is the
//   brush colour, or with "IsTexturePaintMode" the input image's texel under the pixel (the
//   hidden picture appears where the child paints); with "IsColorBlendMode" it is mixed half
//   and half with what is already there instead of covering it.
//
// Both are dispatched over the whole canvas in groups of 8 x 8; a group outside the stroke's
// box (the capsule grown by a pixel) returns at once, so a painting frame costs only the
// pixels around the brush. Input texels are read at the nearest texel (point filtering).

#include <memory>

namespace eng {
class ComputeShader;
}

namespace Content {

inline constexpr const char* kMagicBrushShader = "Paint/MagicBrush";
inline constexpr unsigned kMagicBrushGroupSize = 8;

std::shared_ptr<eng::ComputeShader> MakeMagicBrushShader();

}  // namespace Content
