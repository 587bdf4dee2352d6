/*
 * Keeps a material's shader name and its tables of texture, float, vector and colour properties,
 * with a version that tells a frame comparison when they changed. The setters pass through Put,
 * which reports whether the table really changed, and raise the version only then. The getters and
 * Has methods read through Find. The shader is looked up by name on first use and kept until the
 * shader registry's generation moves on. Texels can change without any setter being called, so
 * TextureStamp covers them apart from the version.
 */
#include "engine/gfx/Material.h"

#include <algorithm>

#include "engine/core/BitCast.h"
#include "engine/gfx/Shader.h"

namespace eng {

namespace {

// To the bit: a value given again changes nothing (a region tapped twice with one colour).
bool SameValue(const TexturePtr& a, const TexturePtr& b) {
    // Compares which texture it is, not its texels.
    return a == b;
}
bool SameValue(float a, float b) {
    // Unlike ==, a bit comparison takes a repeated NaN as unchanged, and 0.0 and -0.0 as
    // different.
    return SameBitsExactly(a, b);
}
bool SameValue(const Vec4& a, const Vec4& b) {
    return SameBitsExactly(a.x, b.x) && SameBitsExactly(a.y, b.y) && SameBitsExactly(a.z, b.z) &&
           SameBitsExactly(a.w, b.w);
}
bool SameValue(const ColourF& a, const ColourF& b) {
    return SameBitsExactly(a.r, b.r) && SameBitsExactly(a.g, b.g) && SameBitsExactly(a.b, b.b) &&
           SameBitsExactly(a.a, b.a);
}

}  // namespace

Material::Material(std::string shaderName) : shaderName_(std::move(shaderName)) {}

void Material::Restore(const Material& saved) {
    if (&saved == this) return;
    // Worked out before the assignment, which overwrites version_. At version 9 with a saved copy
    // at 4, the result is 10; going back to 4 could match a version already seen with other
    // values.
    const std::uint64_t newer = std::max(version_, saved.version_) + 1;
    *this = saved;
    version_ = newer;
}

void Material::SetShader(std::string shaderName) {
    shaderName_ = std::move(shaderName);
    // Clearing the pointer forces a new lookup, as the generation alone would not show that the
    // name changed.
    shader_ = nullptr;
    ++version_;
}

const Shader& Material::GetShader() const {
    // The pointer is used only while the generation is the one it was found under. Since the name
    // is kept, a later generation can give a different shader for it.
    if (!shader_ || shaderGeneration_ != Shaders::Generation()) {
        shader_ = &Shaders::FindOrDefault(shaderName_);
        shaderGeneration_ = Shaders::Generation();
    }
    return *shader_;
}

template <class T>
bool Material::Put(Table<T>& table, std::string_view key, T value) {
    for (auto& entry : table) {
        if (entry.first == key) {
            if (SameValue(entry.second, value)) return false;
            entry.second = std::move(value);
            return true;
        }
    }
    // A new key counts as a change even if its value equals the getter's default, because the Has
    // methods now answer differently.
    table.emplace_back(std::string(key), std::move(value));
    return true;
}

// The result points into the table, so it should be used before another Put can alter or move the
// entry.
template <class T>
const T* Material::Find(const Table<T>& table, std::string_view key) {
    for (const auto& entry : table) {
        if (entry.first == key) return &entry.second;
    }
    return nullptr;
}

void Material::SetTexture(std::string_view property, TexturePtr texture) {
    if (Put(textures_, property, std::move(texture))) ++version_;
}
void Material::SetFloat(std::string_view property, float value) {
    if (Put(floats_, property, value)) ++version_;
}
void Material::SetVector(std::string_view property, Vec4 value) {
    if (Put(vectors_, property, value)) ++version_;
}
void Material::SetColour(std::string_view property, ColourF value) {
    if (Put(colours_, property, value)) ++version_;
}

TexturePtr Material::GetTexture(std::string_view property) const {
    const TexturePtr* t = Find(textures_, property);
    // Null stands both for a property never set and for one set to null; HasTexture tells them
    // apart.
    return t ? *t : nullptr;
}
float Material::GetFloat(std::string_view property) const {
    const float* f = Find(floats_, property);
    return f ? *f : 0.0f;
}
Vec4 Material::GetVector(std::string_view property) const {
    const Vec4* v = Find(vectors_, property);
    return v ? *v : Vec4{};
}
ColourF Material::GetColour(std::string_view property) const {
    const ColourF* c = Find(colours_, property);
    return c ? *c : ColourF{};
}

bool Material::HasTexture(std::string_view property) const {
    return Find(textures_, property) != nullptr;
}
bool Material::HasFloat(std::string_view property) const {
    return Find(floats_, property) != nullptr;
}
bool Material::HasVector(std::string_view property) const {
    return Find(vectors_, property) != nullptr;
}
bool Material::HasColour(std::string_view property) const {
    return Find(colours_, property) != nullptr;
}
bool Material::HasProperty(std::string_view property) const {
    return HasTexture(property) || HasFloat(property) || HasVector(property) || HasColour(property);
}

std::uint64_t Material::TextureStamp() const {
    std::uint64_t stamp = 0;
    for (const auto& [key, texture] : textures_) {
        const auto address = reinterpret_cast<std::uintptr_t>(texture.get());
        // Multiplying before adding makes the order count, so two properties that swap textures
        // change the stamp. Sums of address and version of 5003 and then 7001 give 5003 * 1000003
        // + 7001 = 5003022010. Overflow just wraps, as the arithmetic is unsigned.
        stamp = stamp * 1000003u + address + (texture ? texture->Version() : 0);
    }
    return stamp;
}

}  // namespace eng
