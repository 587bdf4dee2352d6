#pragma once
// The base of everything the compositor draws. A renderer shows one textured quad: a
// rectangle of a texture stretched over a parallelogram of the world, coloured by its
// material's shader. Renderers are drawn by sortingLayer, then sortingOrder, then the
// depth-first order of their objects in the hierarchy.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Texture.h"
#include "engine/math/Affine2.h"
#include "engine/math/Colour.h"

namespace eng {

// An axis-aligned box in world units.
struct Bounds {
    Vec2 min{}, max{};
    Vec2 Center() const { return {(min.x + max.x) / 2, (min.y + max.y) / 2}; }
    Vec2 Size() const { return {max.x - min.x, max.y - min.y}; }
    Vec2 Extents() const { return {(max.x - min.x) / 2, (max.y - min.y) / 2}; }
    bool Contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

// What a renderer draws this frame: the unit square (0..1 in both directions) maps to the
// world through `toWorld`, and to the texture's `source` rectangle.
struct DrawQuad {
    TexturePtr texture;
    RectInt source{};
    Affine2 toWorld{};
};

class Renderer : public Component {
public:
    Renderer();

    int sortingLayer = 0;
    int sortingOrder = 0;
    ColourF color{1, 1, 1, 1};
    bool visible = true;
    // The material that draws it; none means the shared default material.
    MaterialPtr sharedMaterial;
    // Set by UI controls for their pressed or disabled look; multiplies `color`.
    ColourF stateTint{1, 1, 1, 1};

    // The renderer's own material. When sharedMaterial is not a copy this renderer made (the
    // first time, or after another material was put on it), it is copied and the copy
    // becomes sharedMaterial; a copy of its own is returned as it is.
    MaterialPtr material();
    // What draws it: sharedMaterial, or the default material.
    const Material& DrawMaterial() const;

    // The quad to draw this frame; false when there is nothing to draw.
    virtual bool GetQuad(DrawQuad& quad) = 0;
    // The world box around the quad (empty at the owner's position when nothing is drawn).
    Bounds WorldBounds();

    // Unique for the life of the program, unlike the renderer's address.
    std::uint64_t Id() const { return id_; }

    static const MaterialPtr& DefaultMaterial();

private:
    std::vector<std::weak_ptr<Material>> copies_;
    std::uint64_t id_;
};

}  // namespace eng
