#include "engine/gfx/Material.h"

#include <algorithm>

#include "engine/gfx/Shader.h"

namespace eng {

Material::Material(std::string shaderName) : shaderName_(std::move(shaderName)) {}

void Material::Restore(const Material& saved) {
    if (&saved == this) return;
    const std::uint64_t newer = std::max(version_, saved.version_) + 1;
    *this = saved;
    version_ = newer;
}

void Material::SetShader(std::string shaderName) {
    shaderName_ = std::move(shaderName);
    shader_ = nullptr;
    ++version_;
}

const Shader& Material::GetShader() const {
    if (!shader_ || shaderGeneration_ != Shaders::Generation()) {
        shader_ = &Shaders::FindOrDefault(shaderName_);
        shaderGeneration_ = Shaders::Generation();
    }
    return *shader_;
}

template <class T>
void Material::Put(Table<T>& table, std::string_view key, T value) {
    for (auto& entry : table) {
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    }
    table.emplace_back(std::string(key), std::move(value));
}

template <class T>
const T* Material::Find(const Table<T>& table, std::string_view key) {
    for (const auto& entry : table) {
        if (entry.first == key) return &entry.second;
    }
    return nullptr;
}

void Material::SetTexture(std::string_view property, TexturePtr texture) {
    Put(textures_, property, std::move(texture));
    ++version_;
}
void Material::SetFloat(std::string_view property, float value) {
    Put(floats_, property, value);
    ++version_;
}
void Material::SetVector(std::string_view property, Vec4 value) {
    Put(vectors_, property, value);
    ++version_;
}
void Material::SetColour(std::string_view property, ColourF value) {
    Put(colours_, property, value);
    ++version_;
}

TexturePtr Material::GetTexture(std::string_view property) const {
    const TexturePtr* t = Find(textures_, property);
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
        stamp = stamp * 1000003u + address + (texture ? texture->Version() : 0);
    }
    return stamp;
}

}  // namespace eng
