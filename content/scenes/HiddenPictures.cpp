#include "content/scenes/HiddenPictures.h"

#include <string>

#include "content/art/MagicArt.h"
#include "content/pictures/PictureCache.h"
#include "engine/core/Log.h"

namespace Content::HiddenPictures {
namespace {

constexpr const char* kPictures = "Prefebs/Lvl_Prefebs/Select_Lvl_prefeb";
constexpr int kPageWidth = 960, kPageHeight = 540, kPictureSide = 380;

int nextPicture = 0;
eng::TexturePtr upcoming;

eng::TexturePtr PictureNumber(int index) {
    const int count = static_cast<int>(LevelSources(kPictures).size());
    eng::TexturePtr picture;
    if (count > 0) picture = PictureThumbnail(kPictures, index % count, kPictureSide);
    if (!picture) {
        eng::Log::Warning(std::string("magic page: no picture under ") + kPictures +
                          " to hide; the page hides a plain sky");
        picture = std::make_shared<eng::Texture>(1, 1);
    }
    return picture;
}

}  // namespace

eng::TexturePtr Upcoming() {
    if (!upcoming) {
        upcoming = Art::HiddenPicturePage([index = nextPicture] { return PictureNumber(index); },
                                          kPageWidth, kPageHeight, kPictureSide);
    }
    return upcoming;
}

eng::TexturePtr Take() {
    eng::TexturePtr page = Upcoming();
    upcoming = nullptr;
    ++nextPicture;
    return page;
}

}  // namespace Content::HiddenPictures
