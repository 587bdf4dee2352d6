#pragma once
// The game's CPU shaders:
//
// "Paint/Region"  a picture region: its sprite's alpha times the main colour, combined with
//                 "_BaseTex" tiled by "_Tiling".xy. "_TYPE" 0: a grain (colour times grain, the
//                 grain's alpha fading towards paper white, so crayon looks waxy); "_TYPE" 1: a
//                 pattern in its own colours, tinted lightly by the main colour. No "_BaseTex":
//                 the plain main colour.
// "Paint/Glitter" flakes of the glitter texture sparkling over time, tinted by "_Gliter_Color".
// "Paint/Paper"   the main colour with a faint paper tooth, for backgrounds.
//
// Textures are tiled in world space, so a grain or pattern is the same size on every region and
// runs on across neighbouring regions: at "_Tiling" (1, 1) one tile spans kTileWorldSize units.

namespace Content {

inline constexpr float kTileWorldSize = 9.0f;
// How much a pattern takes on the main colour: 0 shows the pattern as it is.
inline constexpr float kPatternTint = 0.25f;

inline constexpr const char* kRegionShader = "Paint/Region";
inline constexpr const char* kGlitterShader = "Paint/Glitter";
inline constexpr const char* kPaperShader = "Paint/Paper";

// Registers the three shaders; calling it again changes nothing.
void RegisterShaders();

}  // namespace Content
