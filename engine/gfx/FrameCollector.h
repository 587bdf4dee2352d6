#pragma once
// Gathers what a frame draws: every active, visible renderer under the world's roots, with
// the alpha of the canvas groups above it and the clip rectangles around it, as draw items in
// drawing order. It remembers, per texture version, whether a small source is all one texel,
// so plain rectangles are found without looking at their texels every frame, and where each
// item went on the screen, so an item whose quad, clip and view are the same to the bit as
// the frame before takes its screen matrix and box from then instead of working them out.
//
//   DrawList frame;
//   collector.Collect(world, worldToScreen, viewPixels, frame);

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/gfx/DrawList.h"
#include "engine/gfx/Renderer.h"
#include "engine/math/Affine2.h"

namespace eng {

class World;
class Object;
class ClipRect;

class FrameCollector {
public:
    // Fills `frame` (which should start empty) with the world's renderers seen through
    // `worldToScreen`, clipped to `view`, and sorts them into drawing order. Takes each
    // drawn texture's applied rectangle, once per texture.
    void Collect(World& world, const Affine2& worldToScreen, const RectInt& view, DrawList& frame);
    // Off: the textures' applied rectangles are left for another collector (the screen's),
    // for a frame drawn whole that needs none of them.
    void TakeTextureChanges(bool take) { takeChanges_ = take; }
    // Forgets textures that are gone, once there are many more remembered than `drawn`.
    void ForgetGoneTextures(size_t drawn);

private:
    // Where the quad at one place in the drawing went: the inputs, then what came of them.
    struct Placement {
        Affine2 toWorld{};
        RectInt clip{};
        Affine2 toScreen{};
        RectInt bounds{};  // empty: nothing drawn
    };

    struct Uniformity {
        std::weak_ptr<Texture> texture;
        std::uint64_t version = 0;
        RectInt source{};
        bool uniform = false;
        Colour32 texel{};
    };

    void CollectObject(Object& object, float alpha, RectInt clip, const Affine2& worldToScreen,
                       DrawList& frame);
    void AddItem(Renderer& renderer, float alpha, const RectInt& clip, const Affine2& worldToScreen,
                 DrawList& frame);
    // The quad's screen matrix and box (from the frame before when its inputs are the same);
    // false when it draws nothing.
    bool Place(const Affine2& toWorld, const RectInt& clip, const Affine2& worldToScreen,
               Affine2& toScreen, RectInt& bounds);
    // Is the source all one texel? Remembered per texture version.
    bool UniformTexel(const TexturePtr& texture, const RectInt& source, Colour32& texel);

    std::vector<Placement> placedBefore_, placed_;  // in the order the renderers came
    Affine2 worldToScreenBefore_{};
    std::unordered_map<const Texture*, Uniformity> uniform_;
    bool takeChanges_ = true;
};

}  // namespace eng
