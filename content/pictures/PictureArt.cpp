/*
 * Turns a region's coverage bytes into a sprite texture, and takes a picture from file or parsed
 * source to finished art in one go.
 */
#include "content/pictures/PictureArt.h"

#include <memory>

#include "content/pictures/PictureRasterising.h"

namespace Content {

eng::TexturePtr RegionArt::MakeMaskTexture() const {
    auto mask = std::make_shared<eng::Texture>(width, height, eng::Colour32{255, 255, 255, 0});
    for (int row = 0; row < height; ++row) {
        const int ty = height - 1 - row;  // texture rows run bottom-up
        for (int col = 0; col < width; ++col) {
            // Pixels without coverage are skipped: the texture starts as transparent white, so
            // filtered edges blend towards white, not black.
            if (const std::uint8_t a = CoverageAt(col, row))
                mask->SetPixel(col, ty, {255, 255, 255, a});
        }
    }
    mask->SetName(id);
    mask->Apply();
    return mask;
}

PictureArtPtr RasterisePicture(const PictureSource& source) {
    return PictureRasterising(source).Finish();
}

PictureArtPtr LoadPictureArt(const std::filesystem::path& file) {
    const PictureSourcePtr source = ReadPictureSource(file);
    return source ? RasterisePicture(*source) : nullptr;
}

}  // namespace Content
