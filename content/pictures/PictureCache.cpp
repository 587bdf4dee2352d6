#include "content/pictures/PictureCache.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <system_error>

#include "engine/core/ContentPath.h"
#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "engine/core/NamedPath.h"

namespace Content {

namespace {

constexpr std::size_t kMaxLevelFileBytes = 4096;

std::map<std::string, PictureArtPtr>& Pictures() {
    static std::map<std::string, PictureArtPtr> pictures;
    return pictures;
}

std::map<std::string, PictureArtPtr>& Levels() {
    static std::map<std::string, PictureArtPtr> levels;
    return levels;
}

int& RasterCount() {
    static int count = 0;
    return count;
}

std::string Key(const std::filesystem::path& file) {
    std::error_code ec;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(file, ec);
    return (ec ? file : canonical).lexically_normal().string();
}

// The picture a ".level" file's text names, or none after one error naming the file.
std::optional<std::filesystem::path> PictureNamedBy(std::string_view text,
                                                    const std::filesystem::path& levelFile) {
    const std::optional<std::string> named = eng::FirstNamedPath(text);
    if (!named) {
        eng::Log::Error("level file " + levelFile.string() +
                        " names no picture; the level is left out");
        return std::nullopt;
    }
    std::filesystem::path picture(*named);
    return picture.is_absolute() ? picture : eng::ContentPath(*named);
}

std::optional<std::filesystem::path> ReadLevelFile(const std::filesystem::path& levelFile) {
    std::string why;
    const std::optional<std::string> text =
        eng::ReadFileLimited(levelFile, kMaxLevelFileBytes, &why);
    if (!text) {
        eng::Log::Error("level file " + levelFile.string() + " cannot be read (" + why +
                        "); the level is left out");
        return std::nullopt;
    }
    return PictureNamedBy(*text, levelFile);
}

std::vector<std::filesystem::path> LevelFilesOf(std::string_view resourcePath) {
    const std::filesystem::path folder =
        eng::ContentPath("resources") / std::filesystem::path(std::string(resourcePath));
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (std::filesystem::directory_iterator d(folder, ec), end; !ec && d != end; d.increment(ec)) {
        if (d->is_regular_file(ec)) files.push_back(d->path());
    }
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
        return a.filename().string() < b.filename().string();
    });
    return files;
}

PictureArtPtr LoadPicture(const std::filesystem::path& pictureFile,
                          const std::filesystem::path* levelFile) {
    const std::string key = Key(pictureFile);
    auto it = Pictures().find(key);
    if (it != Pictures().end()) return it->second;
    std::error_code ec;
    PictureArtPtr art;
    if (!std::filesystem::is_regular_file(pictureFile, ec)) {
        eng::Log::Error("picture file " + pictureFile.string() +
                        (levelFile ? " named by level file " + levelFile->string() : "") +
                        " is missing; the level is left out");
    } else {
        ++RasterCount();
        art = LoadPictureArt(pictureFile);
    }
    Pictures()[key] = art;
    return art;
}

}  // namespace

PictureArtPtr PictureCache::ForPicture(const std::filesystem::path& pictureFile) {
    return LoadPicture(pictureFile, nullptr);
}

PictureArtPtr PictureCache::ForLevelFile(const std::filesystem::path& levelFile) {
    if (levelFile.extension() != ".level") return ForPicture(levelFile);
    const std::string key = Key(levelFile);
    auto it = Levels().find(key);
    if (it != Levels().end()) return it->second;
    PictureArtPtr art;
    if (auto picture = ReadLevelFile(levelFile)) art = LoadPicture(*picture, &levelFile);
    Levels()[key] = art;
    return art;
}

int PictureCache::Rasterised() {
    return RasterCount();
}

std::vector<PictureArtPtr> LevelPictures(std::string_view resourcePath) {
    std::vector<PictureArtPtr> pictures;
    for (const auto& file : LevelFilesOf(resourcePath)) {
        if (PictureArtPtr art = PictureCache::ForLevelFile(file))
            pictures.push_back(std::move(art));
    }
    return pictures;
}

eng::TexturePtr PictureThumbnail(std::string_view resourcePath, int index, int size) {
    const std::vector<PictureArtPtr> pictures = LevelPictures(resourcePath);
    if (index < 0 || index >= static_cast<int>(pictures.size())) {
        eng::Log::Warning("no level " + std::to_string(index) + " under \"" +
                          std::string(resourcePath) + "\" for a thumbnail");
        return nullptr;
    }
    return pictures[index]->Thumbnail(size);
}

}  // namespace Content
