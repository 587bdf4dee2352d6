#pragma once
// Every picture is read and rasterised once per run of the game and shared by every level
// template, thumbnail and scene reload that uses it.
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
#include "engine/gfx/Texture.h"

namespace Content {

class PictureCache {
public:
    // The picture of a level file. A level file naming a missing picture, or a damaged picture,
    // gives null with one error naming the file; the failure is remembered, so asking again
    // says nothing more.
    static PictureArtPtr ForLevelFile(const std::filesystem::path& levelFile);
    // The picture file itself.
    static PictureArtPtr ForPicture(const std::filesystem::path& pictureFile);

    // How many picture files have been read and rasterised so far in this run.
    static int Rasterised();
};

// The pictures of a resource path's level files (under the content folder's "resources"), in
// the order the resource loader returns them, leaving out those that cannot be used.
std::vector<PictureArtPtr> LevelPictures(std::string_view resourcePath);

// The finished picture of level `index` under the resource path, `size` pixels square, for
// the menu's level pickers; kept once made. Null (with one warning) for a level that does not
// exist.
eng::TexturePtr PictureThumbnail(std::string_view resourcePath, int index, int size);

}  // namespace Content
