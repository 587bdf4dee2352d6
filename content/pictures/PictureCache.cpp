/*
 * Finds the pictures behind level files and hands out their parsed sources and full-size art,
 * remembering failures as well as successes. A path leads to a source through LevelsAsAsked,
 * Levels and Sources, and the source's address leads to its art through Arts. Arts holds art only
 * weakly; LastUsed and MadeAhead are the cache's two strong holds. PrepareLevelPicture leaves
 * half-done work in InProgress, where MadeArt picks it up, so a picture asked for early is
 * finished and not started again.
 */
#include "content/pictures/PictureCache.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "content/pictures/PictureRasterising.h"
#include "engine/core/ContentPath.h"
#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "engine/core/NamedPath.h"

namespace Content {

namespace {

constexpr std::size_t kMaxLevelFileBytes = 4096;

// Picture files and level files read so far, failures included (as null).
std::map<std::string, PictureSourcePtr>& Sources() {
    static std::map<std::string, PictureSourcePtr> sources;
    return sources;
}

std::map<std::string, PictureSourcePtr>& Levels() {
    static std::map<std::string, PictureSourcePtr> levels;
    return levels;
}

// The same, by the path as asked for: the menu asks for every level file again for each of
// its thumbnails, and making a path canonical asks the file system several times.
std::map<std::string, PictureSourcePtr>& LevelsAsAsked() {
    static std::map<std::string, PictureSourcePtr> levels;
    return levels;
}

// Full-size art made so far, by picture file; a failed rasterising is remembered as failed.
struct ArtEntry {
    // Weak, so the cache does not keep every opened picture in memory. Once the last holder lets
    // go, the next request rasterises again.
    std::weak_ptr<const PictureArt> art;
    // Tells a failure apart from art that was never made or has expired, since the weak pointer is
    // empty in all three cases.
    bool failed = false;
};

// Using the address as key relies on Sources() keeping its entries for the run; if sources were
// ever dropped, a new one could take an old address and inherit its art or failure.
std::map<const PictureSource*, ArtEntry>& Arts() {
    static std::map<const PictureSource*, ArtEntry> arts;
    return arts;
}

// The art used last, kept while no scene holds it.
PictureArtPtr& LastUsed() {
    static PictureArtPtr art;
    return art;
}

// The art made ahead last (while a loading page shows, or for the level after the one played),
// kept until it is used.
PictureArtPtr& MadeAhead() {
    static PictureArtPtr art;
    return art;
}

// Pictures being rasterised a piece at a time, by source (sources live for the run).
std::map<const PictureSource*, std::unique_ptr<PictureRasterising>>& InProgress() {
    static std::map<const PictureSource*, std::unique_ptr<PictureRasterising>> rasterising;
    return rasterising;
}

// Counts rasterisings begun, so one that fails, or is still being stepped, is included.
int& RasterCount() {
    static int count = 0;
    return count;
}

// Gives different spellings of one path the same key: "pictures/../pictures/fish.svg" and
// "pictures/fish.svg" match. The file need not exist; if the file system reports an error, the
// path is used as given.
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
    // An absolute path is taken as it stands; a relative one is looked up in the content folder.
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
    // Directory order is unspecified, and level indices depend on this list, so it is sorted by
    // name. The comparison is by character: "10.svg" comes before "2.svg".
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
        return a.filename().string() < b.filename().string();
    });
    return files;
}

PictureSourcePtr ReadPicture(const std::filesystem::path& pictureFile,
                             const std::filesystem::path* levelFile) {
    const std::string key = Key(pictureFile);
    auto it = Sources().find(key);
    // A stored null also returns here, which is what keeps a failed picture from being read and
    // reported twice.
    if (it != Sources().end()) return it->second;
    std::error_code ec;
    PictureSourcePtr source;
    if (!std::filesystem::is_regular_file(pictureFile, ec)) {
        eng::Log::Error("picture file " + pictureFile.string() +
                        (levelFile ? " named by level file " + levelFile->string() : "") +
                        " is missing; the level is left out");
    } else {
        source = ReadPictureSource(pictureFile);
    }
    Sources()[key] = source;
    return source;
}

// The source's art as made before, or finished now (from the pieces made ahead, if any).
PictureArtPtr MadeArt(const PictureSource& source) {
    ArtEntry& entry = Arts()[&source];
    PictureArtPtr art = entry.art.lock();
    if (art || entry.failed) return art;
    // Takes the half-done work out of the map, so its memory is freed when this function returns.
    auto rasterising = InProgress().extract(&source);
    if (rasterising.empty()) {
        ++RasterCount();
        art = RasterisePicture(source);
    } else {
        // The count is not raised here because PrepareLevelPicture raised it when this work began.
        art = rasterising.mapped()->Finish();
    }
    entry.art = art;
    entry.failed = !art;
    return art;
}

PictureArtPtr ArtOf(const PictureSourcePtr& source) {
    if (!source) return nullptr;
    PictureArtPtr art = MadeArt(*source);
    if (art) LastUsed() = art;
    // LastUsed holds the art by now, so the second hold can go. Art made ahead for a different
    // picture stays.
    if (art && MadeAhead() == art) MadeAhead().reset();
    return art;
}

// The source of level `index` under the resource path, or null.
PictureSourcePtr LevelSource(std::string_view resourcePath, int index) {
    // The index counts usable levels only. If the second of three files cannot be used, index 1
    // means the third file.
    const std::vector<PictureSourcePtr> sources = LevelSources(resourcePath);
    if (index < 0 || index >= static_cast<int>(sources.size())) return nullptr;
    return sources[index];
}

}  // namespace

PictureSourcePtr PictureCache::SourceForPicture(const std::filesystem::path& pictureFile) {
    return ReadPicture(pictureFile, nullptr);
}

PictureSourcePtr PictureCache::SourceForLevelFile(const std::filesystem::path& levelFile) {
    // Anything without the ".level" extension is treated as a picture itself.
    if (levelFile.extension() != ".level") return SourceForPicture(levelFile);
    const std::string asked = levelFile.string();
    if (auto seen = LevelsAsAsked().find(asked); seen != LevelsAsAsked().end()) {
        return seen->second;
    }
    const std::string key = Key(levelFile);
    auto it = Levels().find(key);
    if (it == Levels().end()) {
        PictureSourcePtr source;
        if (auto picture = ReadLevelFile(levelFile)) source = ReadPicture(*picture, &levelFile);
        // A null source is stored too, so a bad level file is reported once.
        it = Levels().emplace(key, std::move(source)).first;
    }
    // Remembers this spelling as well, so asking again the same way skips the canonical path
    // lookup in Key.
    LevelsAsAsked()[asked] = it->second;
    return it->second;
}

PictureArtPtr PictureCache::ForPicture(const std::filesystem::path& pictureFile) {
    return ArtOf(SourceForPicture(pictureFile));
}

PictureArtPtr PictureCache::ForLevelFile(const std::filesystem::path& levelFile) {
    return ArtOf(SourceForLevelFile(levelFile));
}

int PictureCache::Rasterised() {
    return RasterCount();
}

std::vector<PictureSourcePtr> LevelSources(std::string_view resourcePath) {
    std::vector<PictureSourcePtr> sources;
    for (const auto& file : LevelFilesOf(resourcePath)) {
        if (PictureSourcePtr source = PictureCache::SourceForLevelFile(file))
            sources.push_back(std::move(source));
    }
    return sources;
}

std::vector<PictureArtPtr> LevelPictures(std::string_view resourcePath) {
    std::vector<PictureArtPtr> pictures;
    for (const PictureSourcePtr& source : LevelSources(resourcePath)) {
        // Each call replaces LastUsed, so the returned vector may be the only thing holding the
        // earlier pictures.
        if (PictureArtPtr art = ArtOf(source)) pictures.push_back(std::move(art));
    }
    return pictures;
}

PictureArtPtr PreparedLevelPicture(std::string_view resourcePath, int index) {
    return ArtOf(LevelSource(resourcePath, index));
}

// False means there is nothing left to step: the level does not exist, its art is at hand, it
// failed, or it was just finished. Callers can therefore repeat the call until it returns false.
bool PrepareLevelPicture(std::string_view resourcePath, int index, double milliseconds) {
    const PictureSourcePtr source = LevelSource(resourcePath, index);
    if (!source) return false;
    const ArtEntry& entry = Arts()[source.get()];
    if (PictureArtPtr made = entry.art.lock()) {
        // The art may be alive only through LastUsed or a scene; holding it here keeps it when
        // they let go.
        MadeAhead() = made;
        return false;
    }
    if (entry.failed) return false;
    // Looking up a new source inserts an empty pointer, which must be filled before MadeArt sees
    // the entry, as it calls Finish on it unchecked.
    std::unique_ptr<PictureRasterising>& rasterising = InProgress()[source.get()];
    if (!rasterising) {
        ++RasterCount();
        rasterising = std::make_unique<PictureRasterising>(*source);
    }
    if (rasterising->StepFor(milliseconds)) return true;
    // MadeArt removes the entry from InProgress, so the reference `rasterising` must not be used
    // after this. If the picture failed, MadeAhead becomes null.
    MadeAhead() = MadeArt(*source);
    return false;
}

eng::TexturePtr PictureThumbnail(std::string_view resourcePath, int index, int size) {
    const std::vector<PictureSourcePtr> pictures = LevelSources(resourcePath);
    if (index < 0 || index >= static_cast<int>(pictures.size())) {
        eng::Log::Warning("no level " + std::to_string(index) + " under \"" +
                          std::string(resourcePath) + "\" for a thumbnail");
        return nullptr;
    }
    // Drawn from the parsed source, so showing a menu of levels rasterises no full-size art.
    return pictures[index]->Thumbnail(size);
}

}  // namespace Content
