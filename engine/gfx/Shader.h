#pragma once
// CPU shaders, registered by name. The compositor hands a shader one horizontal run of a
// drawn quad at a time: for every pixel of the run the sprite's texel under it (bilinear,
// straight alpha), its texture UV and its world position; the shader writes the pixel's
// straight-alpha colour, which the compositor then blends by the quad's edge coverage.
//
//   Shaders::Register("Paint/Region", [](const ShadeContext& ctx, const ShadeSpan& span) {
//       const ColourF main = ctx.material.color;
//       for (int i = 0; i < span.count; ++i) span.out[i] = ...;
//   });
//
// Read material properties once per span, not per pixel. Large redraws call a shader on
// several threads at once, for different runs: it reads what it is handed and writes only
// `out`.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/gfx/Material.h"
#include "engine/math/Colour.h"
#include "engine/math/Vec.h"

namespace eng {

struct ShadeContext {
    const Material& material;
    ColourF tint;  // the renderer's colour, with the alpha of its canvas groups folded in
    double time;   // game time in seconds, for shaders that move
};

struct ShadeSpan {
    int count = 0;
    const ColourF* texel = nullptr;  // the sprite texel under each pixel
    const Vec2* uv = nullptr;        // texture coordinates, 0..1 across the whole texture
    const Vec2* world = nullptr;     // world position of each pixel's centre
    ColourF* out = nullptr;          // what the shader writes: straight alpha, 0..1
};

using ShadeFunction = std::function<void(const ShadeContext&, const ShadeSpan&)>;

struct Shader {
    std::string name;
    ShadeFunction shade;
    bool animated = false;  // its output changes with time: what it draws is redrawn every frame
    // Only multiplies the texel by the tint and the material colour (the built-in default):
    // the compositor draws it with its own loop, without calling `shade`.
    bool tintOnly = false;
    // A transparent texel always comes out transparent (its alpha is a factor of the output
    // alpha): the compositor then hands the shader only the pixels with something to show.
    bool clearStaysClear = false;
    // An opaque texel always comes out opaque while the renderer's and the material's colours
    // are opaque: the compositor then skips whatever lies wholly under such a quad.
    bool opaqueStaysOpaque = false;
};

class Shaders {
public:
    // Adds a shader, or replaces the one of that name.
    static void Register(std::string name, ShadeFunction shade, bool animated = false,
                         bool clearStaysClear = false, bool opaqueStaysOpaque = false);
    static const Shader* Find(std::string_view name);
    // The named shader, or "Sprites/Default" with one warning per unknown name.
    static const Shader& FindOrDefault(std::string_view name);
    static const Shader& Default();
    // Bumped by every registration, so materials know their cached shader may be stale.
    static std::uint64_t Generation();
};

}  // namespace eng
