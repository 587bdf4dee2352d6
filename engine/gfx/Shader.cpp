/*
 * Keeps one table of shaders by name, built on first use with the default already in it. Register
 * fills or alters entries and bumps a counter; Find and FindOrDefault look them up, the latter
 * falling back to Default. Entries are not removed, and each has its own heap allocation, so a
 * pointer handed out stays good through later registrations.
 */
#include "engine/gfx/Shader.h"

#include <map>
#include <memory>
#include <set>

#include "engine/core/Log.h"

namespace eng {

namespace {

// texel x renderer colour x material colour
void ShadeDefault(const ShadeContext& ctx, const ShadeSpan& span) {
    const ColourF m = ctx.material.color;
    // The product of the two colours is the same for the whole span, so it is formed once and each
    // pixel costs four multiplies.
    const ColourF k{ctx.tint.r * m.r, ctx.tint.g * m.g, ctx.tint.b * m.b, ctx.tint.a * m.a};
    for (int i = 0; i < span.count; ++i) {
        const ColourF t = span.texel[i];
        span.out[i] = {t.r * k.r, t.g * k.g, t.b * k.b, t.a * k.a};
    }
}

struct Registry {
    std::map<std::string, std::unique_ptr<Shader>, std::less<>> shaders;
    std::set<std::string, std::less<>> warned;
    std::uint64_t generation = 1;

    Registry() {
        shaders[Material::kDefaultShader] = std::make_unique<Shader>(
            Shader{Material::kDefaultShader, ShadeDefault, false, true, true, true});
    }
};

Registry& GetRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

void Shaders::Register(std::string name, ShadeFunction shade, bool animated, bool clearStaysClear,
                       bool opaqueStaysOpaque) {
    Registry& r = GetRegistry();
    if (!shade) {
        Log::Warning("shader '" + name + "' registered without a function; ignored");
        return;
    }
    auto& slot = r.shaders[name];
    if (slot) {
        // Materials hold pointers to it: keep the entry, change what it does.
        slot->shade = std::move(shade);
        slot->animated = animated;
        // A replacement may do anything, even under the default's name, so the compositor must
        // stop using its own tint loop and call shade.
        slot->tintOnly = false;
        slot->clearStaysClear = clearStaysClear;
        slot->opaqueStaysOpaque = opaqueStaysOpaque;
    } else {
        slot = std::make_unique<Shader>(
            Shader{name, std::move(shade), animated, false, clearStaysClear, opaqueStaysOpaque});
    }
    ++r.generation;
}

const Shader* Shaders::Find(std::string_view name) {
    Registry& r = GetRegistry();
    auto it = r.shaders.find(name);
    return it == r.shaders.end() ? nullptr : it->second.get();
}

const Shader& Shaders::FindOrDefault(std::string_view name) {
    if (const Shader* s = Find(name)) return *s;
    Registry& r = GetRegistry();
    // insert reports true only the first time a name goes in, which limits the warning to one per
    // name.
    if (r.warned.insert(std::string(name)).second) {
        Log::Warning("shader '" + std::string(name) + "' is not registered; drawing with " +
                     Material::kDefaultShader);
    }
    return Default();
}

const Shader& Shaders::Default() {
    // Find cannot return null here: the Registry constructor adds this entry before any lookup.
    return *Find(Material::kDefaultShader);
}

std::uint64_t Shaders::Generation() {
    return GetRegistry().generation;
}

}  // namespace eng
