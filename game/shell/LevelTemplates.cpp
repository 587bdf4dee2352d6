/*
 * Turns a resource path and a level number into the template to show. LoadLevelTemplates supplies
 * the list, ChooseLevel picks from it and may correct the caller's number, and NextLevelNumber
 * steps on and wraps round. Failures are logged and come back as an empty list or null, so a
 * caller has to check before it builds a level.
 */
#include "game/shell/LevelTemplates.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

namespace Paint {

std::vector<eng::ObjectTemplatePtr> LoadLevelTemplates(eng::World& world,
                                                       std::string_view resourcePath) {
    eng::Resources* resources = world.GetService<eng::Resources>();
    if (!resources) {
        eng::Log::Error("no resources are loaded, so \"" + std::string(resourcePath) +
                        "\" has no pictures");
        return {};
    }
    return resources->LoadAll(resourcePath);
}

const eng::ObjectTemplate* ChooseLevel(const std::vector<eng::ObjectTemplatePtr>& templates,
                                       std::int32_t& levelNo, std::string_view activity) {
    if (templates.empty()) {
        eng::Log::Error("there are no " + std::string(activity) +
                        " pictures; the board stays empty");
        return nullptr;
    }
    if (levelNo < 0 || levelNo >= static_cast<std::int32_t>(templates.size())) {
        eng::Log::Warning("level number " + std::to_string(levelNo) + " is outside the " +
                          std::to_string(templates.size()) + " " + std::string(activity) +
                          " pictures; showing the first");
        // Written through the reference, so the caller's own number changes too.
        levelNo = 0;
    }
    // A plain pointer into the list's template: the caller must keep that template alive while
    // using it.
    return templates[levelNo].get();
}

std::int32_t NextLevelNumber(std::int32_t levelNo, std::size_t count) {
    // With 5 templates, 3 gives 4 and 4 gives 0. The cast comes before the subtraction, so a count
    // of 0 makes -1 instead of wrapping to a huge unsigned number.
    return levelNo < static_cast<std::int32_t>(count) - 1 ? levelNo + 1 : 0;
}

}  // namespace Paint
