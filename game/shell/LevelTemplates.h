#pragma once
// What every level controller does with its templates: load them from the game's resources
// and pick the one for a level number, guarding against a number the list does not have.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/ObjectTemplate.h"

namespace eng {
class World;
}

namespace Paint {

// Every template under the resource path, or none (with one message) when the world has no
// resource loader.
std::vector<eng::ObjectTemplatePtr> LoadLevelTemplates(eng::World& world,
                                                       std::string_view resourcePath);

// The template at `levelNo`. A number outside the list (a damaged or hand-made value) shows
// the first template instead, with one warning naming the number, and becomes 0 so that
// Next goes on from there; an empty list gives none, with one message.
const eng::ObjectTemplate* ChooseLevel(const std::vector<eng::ObjectTemplatePtr>& templates,
                                       std::int32_t& levelNo, std::string_view activity);

// The level after `levelNo` among `count` templates: the first again after the last (and
// for a number at or beyond the last).
std::int32_t NextLevelNumber(std::int32_t levelNo, std::size_t count);

}  // namespace Paint
