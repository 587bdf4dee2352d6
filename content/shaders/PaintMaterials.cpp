/*
 * Pairs each shader name with the properties its shading function reads, so the property strings
 * here must match the ones PaintShaders.cpp looks up.
 */
#include "content/shaders/PaintMaterials.h"

#include <memory>

#include "content/art/Grains.h"
#include "content/shaders/PaintShaders.h"

namespace Content {

eng::MaterialPtr MakeRegionMaterial() {
    auto m = std::make_shared<eng::Material>(kRegionShader);
    m->name = "Region";
    m->color = {1, 1, 1, 1};
    m->SetVector("_Tiling", {1, 1, 0, 0});
    // Below 0.5 ShadeRegion blends a grain, from 0.5 up a pattern; either counts only once a
    // "_BaseTex" is set.
    m->SetFloat("_TYPE", 0);
    return m;
}

eng::MaterialPtr MakeGlitterMaterial() {
    auto m = std::make_shared<eng::Material>(kGlitterShader);
    m->name = "Glitter";
    m->SetTexture("_BaseTex", Content::Art::GlitterTexture());
    m->SetColour("_Gliter_Color", {1, 1, 1, 1});
    return m;
}

eng::MaterialPtr MakePaperMaterial(eng::ColourF colour) {
    auto m = std::make_shared<eng::Material>(kPaperShader);
    m->name = "Paper";
    m->color = colour;
    m->SetTexture("_BaseTex", Content::Art::CrayonGrain());
    m->SetVector("_Tiling", {1, 1, 0, 0});
    return m;
}

}  // namespace Content
