/*
 * Gives each renderer its id, settles which material draws it and measures its quad in the world;
 * material() makes a private copy on demand, while DrawMaterial() never copies.
 */
#include "engine/gfx/Renderer.h"

#include <algorithm>

#include "engine/core/Object.h"

namespace eng {

namespace {
std::uint64_t nextRendererId = 1;
}

Renderer::Renderer() : Component(EngineKind::kRenderer), id_(nextRendererId++) {}

MaterialPtr Renderer::material() {
    // The list holds its copies weakly, so a replaced one can die; one still held elsewhere is
    // recognised if put back.
    std::erase_if(copies_, [](const std::weak_ptr<Material>& w) { return w.expired(); });
    for (const auto& copy : copies_) {
        if (sharedMaterial && copy.lock() == sharedMaterial) return sharedMaterial;
    }
    sharedMaterial =
        std::make_shared<Material>(sharedMaterial ? *sharedMaterial : *DefaultMaterial());
    copies_.push_back(sharedMaterial);
    return sharedMaterial;
}

const Material& Renderer::DrawMaterial() const {
    return sharedMaterial ? *sharedMaterial : *DefaultMaterial();
}

Bounds Renderer::WorldBounds() {
    DrawQuad q;
    if (!GetQuad(q)) {
        const Vec3 p = Owner().Position();
        return {{p.x, p.y}, {p.x, p.y}};
    }
    // A turned quad can have its extremes at any corner, so all four are measured.
    const Vec2 corners[4] = {q.toWorld.Apply({0, 0}), q.toWorld.Apply({1, 0}),
                             q.toWorld.Apply({0, 1}), q.toWorld.Apply({1, 1})};
    Bounds b{corners[0], corners[0]};
    for (const Vec2& c : corners) {
        b.min = {std::min(b.min.x, c.x), std::min(b.min.y, c.y)};
        b.max = {std::max(b.max.x, c.x), std::max(b.max.y, c.y)};
    }
    return b;
}

const MaterialPtr& Renderer::DefaultMaterial() {
    static const MaterialPtr material = std::make_shared<Material>();
    return material;
}

}  // namespace eng
