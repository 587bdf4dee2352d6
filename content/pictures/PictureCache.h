#pragma once
// Every picture file is read once per run and kept in its small, parsed form (PictureSource.h),
// which the menu's thumbnails are drawn from. The full-size art of a level is rasterised when
// the level is opened (or prepared while the loading page shows) and lives as long as a scene
// holds it; the cache keeps the picture used last, so that playing a level again costs no
// rasterising, and the one made ahead last, until it is used.
//
// A level file in a resource folder is either a picture file (".svg") or a one-line ".level"
// file naming a picture by its path inside the content folder:
//
//   pictures/fish.svg
//
// so that one picture serves several activities without copies. Blank lines and lines
// starting with '#' are skipped.

#include <filesystem>
#include <string_view>
#include <vector>

#include "content/pictures/PictureArt.h"
#include "content/pictures/PictureSource.h"
#include "engine/gfx/Texture.h"

namespace Content {

class PictureCache {
public:
    // The picture of a level file, read and checked. A level file naming a missing picture,
    // or a damaged picture, gives null with one error naming the file; the failure is
    // remembered, so asking again says nothing more.
    static PictureSourcePtr SourceForLevelFile(const std::filesystem::path& levelFile);
    static PictureSourcePtr SourceForPicture(const std::filesystem::path& pictureFile);

    // The same pictures rasterised at full size: the one made before while anything still
    // holds it, else a new one.
    static PictureArtPtr ForLevelFile(const std::filesystem::path& levelFile);
    static PictureArtPtr ForPicture(const std::filesystem::path& pictureFile);

    // How many times a picture has been rasterised at full size so far in this run.
    static int Rasterised();
};

// The pictures of a resource path's level files (under the content folder's "resources"), in
// the order the resource loader returns them, leaving out those that cannot be used: read
// only, or rasterised at full size.
std::vector<PictureSourcePtr> LevelSources(std::string_view resourcePath);
std::vector<PictureArtPtr> LevelPictures(std::string_view resourcePath);

// The full-size picture of level `index` under the resource path, rasterised now if it is
// not at hand, and kept as the last used one until its level is built; null when there is no
// such level.
PictureArtPtr PreparedLevelPicture(std::string_view resourcePath, int index);

// Rasterises some of the full-size picture of level `index` for about `milliseconds` (at
// least one piece of it: a shape of its outline, a region), so that making it can be spread
// over frames; true while pieces are left. Once done, the picture is kept until a level
// asks for it (which then costs nothing); asked for before, it is finished then.
bool PrepareLevelPicture(std::string_view resourcePath, int index, double milliseconds);

// The finished picture of level `index` under the resource path, drawn at `size` pixels
// square for the menu's level pickers; kept once made. Null (with one warning) for a level
// that does not exist.
eng::TexturePtr PictureThumbnail(std::string_view resourcePath, int index, int size);

}  // namespace Content
