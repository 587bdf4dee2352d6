#pragma once
// A material: the name of the shader that draws with it, a main colour and named
// properties (textures, floats, vectors, colours) that the shader reads. Materials are plain
// values: copying one gives an independent material, which is how a renderer gets its own.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/gfx/Texture.h"
#include "engine/math/Colour.h"
#include "engine/math/Vec.h"

namespace eng {

struct Shader;

class Material {
public:
    static constexpr const char* kDefaultShader = "Sprites/Default";

    explicit Material(std::string shaderName = kDefaultShader);

    std::string name;
    ColourF color{1, 1, 1, 1};  // the main colour

    const std::string& ShaderName() const { return shaderName_; }
    void SetShader(std::string shaderName);
    // The registered shader of that name, or the default one (with one warning per name).
    const Shader& GetShader() const;

    void SetTexture(std::string_view property, TexturePtr texture);
    void SetFloat(std::string_view property, float value);
    void SetVector(std::string_view property, Vec4 value);
    void SetColour(std::string_view property, ColourF value);

    // A property never set reads as none / 0 / zero vector / transparent black.
    TexturePtr GetTexture(std::string_view property) const;
    float GetFloat(std::string_view property) const;
    Vec4 GetVector(std::string_view property) const;
    ColourF GetColour(std::string_view property) const;

    bool HasTexture(std::string_view property) const;
    bool HasFloat(std::string_view property) const;
    bool HasVector(std::string_view property) const;
    bool HasColour(std::string_view property) const;
    bool HasProperty(std::string_view property) const;

    // Becomes what `saved` holds (shader, main colour, every property), counting as a change
    // like any Set: for putting back an earlier look.
    void Restore(const Material& saved);

    // Bumped by every Set that changes a value and by a shader change (the main colour is
    // compared by value): a property set again to the value it holds changes nothing.
    std::uint64_t Version() const { return version_; }
    // Changes when any texture property's texture is applied or replaced.
    std::uint64_t TextureStamp() const;

private:
    template <class T>
    using Table = std::vector<std::pair<std::string, T>>;
    template <class T>
    // Sets the property; false when it held that value already (to the bit).
    static bool Put(Table<T>& table, std::string_view key, T value);
    template <class T>
    static const T* Find(const Table<T>& table, std::string_view key);

    std::string shaderName_;
    mutable const Shader* shader_ = nullptr;
    mutable std::uint64_t shaderGeneration_ = 0;
    Table<TexturePtr> textures_;
    Table<float> floats_;
    Table<Vec4> vectors_;
    Table<ColourF> colours_;
    std::uint64_t version_ = 1;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace eng
