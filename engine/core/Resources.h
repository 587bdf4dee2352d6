#pragma once
// Loading every object template under a resource path, as the level controllers do.
//
// A resource path such as "Prefebs/Lvl_Prefebs/Select_Lvl_prefeb" names a folder under the
// resources root. Each file directly in it becomes one template through the importer
// registered for that path, in file-name order. Templates are kept once made, so loading
// the same path again (a scene reload) costs nothing. A file that its importer cannot read
// is left out with one error naming it; the others still load.

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ObjectTemplate.h"

namespace eng {

class Resources {
public:
    // Makes a template from one file; null (after logging why) when the file is unusable.
    using Importer = std::function<ObjectTemplatePtr(const std::filesystem::path& file)>;

    explicit Resources(std::filesystem::path root) : root_(std::move(root)) {}

    void RegisterImporter(std::string resourcePath, Importer importer);
    std::vector<ObjectTemplatePtr> LoadAll(std::string_view resourcePath);

    const std::filesystem::path& Root() const { return root_; }

private:
    struct Entry {
        Importer importer;
        bool loaded = false;
        std::vector<ObjectTemplatePtr> templates;
    };
    std::filesystem::path root_;
    std::map<std::string, Entry, std::less<>> paths_;
};

}  // namespace eng
