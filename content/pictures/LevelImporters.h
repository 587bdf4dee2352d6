#pragma once
// The level templates of the three picture activities, made from the picture files listed in
// the resource folders (see PictureCache.h for the level files).
//
// Every template's root sits at local (0, 0, 0) under the board and holds, centred on it:
//   tap colouring ("Prefebs/Lvl_Prefebs/Select_Lvl_prefeb"), 9 world units tall:
//     per region "<id>": SpriteRenderer (the region's white mask, region material with shader
//     "Paint/Region"), PolygonCollider2D, Paint::GiveColourToFill; then "Outline" on top.
//   brush painting ("Prefebs/Lvl_Prefebs/ColorPaint_Lvl_Prefeb"), 10.24 units (1024 canvas
//     pixels at 100 per unit): per piece "<id>" on kDrawingLayer with a PolygonCollider2D and
//     the piece components; then "Outline", drawn above the paint canvas.
//   colour by number ("Prefebs/Lvl_Prefebs/Number_Lvl_prefeb/Solved"), 9 units tall: as tap
//     colouring with Content::PictureRegion and Paint::N_GiveColourToFill (its colour the
//     region's finished colour, its label template NumberLabelTemplate()) in place of
//     GiveColourToFill, then Paint::NumberHighlight and Paint::NotThisOneCue (with its sound),
//     and a first child "NumberAnchor" at the region's label point, the
//     inside point farthest from its edge. A region whose colour no crayon has is named once
//     in a warning.

#include <filesystem>

#include "engine/core/ObjectTemplate.h"

namespace eng {
class Object;
class World;
}  // namespace eng

namespace Content {

inline constexpr const char* kTapLevelsPath = "Prefebs/Lvl_Prefebs/Select_Lvl_prefeb";
inline constexpr const char* kBrushLevelsPath = "Prefebs/Lvl_Prefebs/ColorPaint_Lvl_Prefeb";
inline constexpr const char* kNumberLevelsPath = "Prefebs/Lvl_Prefebs/Number_Lvl_prefeb/Solved";

inline constexpr float kRegionPictureHeight = 9.0f;   // world units
inline constexpr float kBrushPictureHeight = 10.24f;  // world units

// Each gives null (after one error naming the file) when the picture cannot be used.
eng::ObjectTemplatePtr ImportTapLevel(const std::filesystem::path& levelFile);
eng::ObjectTemplatePtr ImportBrushLevel(const std::filesystem::path& levelFile);
eng::ObjectTemplatePtr ImportNumberLevel(const std::filesystem::path& levelFile);

// What a brush-painting piece carries besides its collider: the targeting component that keeps
// a stroke inside the piece where it began.
void AddPieceComponents(eng::Object& piece);

// The number label of colour by number: an object with a world-space text label.
eng::ObjectTemplatePtr NumberLabelTemplate();

// Makes the world's resource loader over the content folder's "resources" and registers the
// three importers.
void InstallResources(eng::World& world);

}  // namespace Content
