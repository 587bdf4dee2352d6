/*
 * Turns the files of a folder into object templates once per resource path, then hands out copies
 * of the kept list, whose shared pointers lead to the same templates. LoadAll finds only paths
 * that have an importer registered.
 */
#include "engine/core/Resources.h"

#include <algorithm>
#include <system_error>

#include "engine/core/Log.h"

namespace eng {

void Resources::RegisterImporter(std::string resourcePath, Importer importer) {
    Entry& e = paths_[std::move(resourcePath)];
    e.importer = std::move(importer);
    // Registering a path again drops its templates, so the next LoadAll reads the folder with the
    // new importer.
    e.loaded = false;
    e.templates.clear();
}

std::vector<ObjectTemplatePtr> Resources::LoadAll(std::string_view resourcePath) {
    auto it = paths_.find(resourcePath);
    if (it == paths_.end()) {
        Log::Warning("no importer knows the resource path \"" + std::string(resourcePath) + "\"");
        return {};
    }
    Entry& e = it->second;
    if (e.loaded) return e.templates;
    // Set before the folder is read, so an unreadable one is reported once and later calls return
    // an empty list.
    e.loaded = true;

    const std::filesystem::path folder = root_ / std::filesystem::path(std::string(resourcePath));
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (std::filesystem::directory_iterator d(folder, ec), end; !ec && d != end; d.increment(ec)) {
        if (d->is_regular_file(ec)) files.push_back(d->path());
    }
    if (ec) {
        Log::Error("resource folder " + folder.string() + " cannot be read: " + ec.message());
        return {};
    }
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
        return a.filename().string() < b.filename().string();
    });
    for (const auto& file : files) {
        if (ObjectTemplatePtr t = e.importer(file)) e.templates.push_back(std::move(t));
    }
    return e.templates;
}

}  // namespace eng
