/*
 * Prepares the magic page's next hidden picture ahead of its visit. Upcoming starts the page and
 * its drawing on first use, the step functions advance the drawing, and Take hands the page over
 * and moves on to the next picture. The state is file-wide, so it carries over from one scene to
 * the next.
 */
#include "content/scenes/HiddenPictures.h"

#include <memory>
#include <string>

#include "content/art/MagicArt.h"
#include "content/pictures/PictureCache.h"
#include "content/pictures/ThumbnailInSteps.h"
#include "engine/core/Log.h"

namespace Content::HiddenPictures {
namespace {

constexpr const char* kPictures = "Prefebs/Lvl_Prefebs/Select_Lvl_prefeb";
constexpr int kPageWidth = 960, kPageHeight = 540, kPictureSide = 380;

// The coming page's picture while it is drawn: its source is held with it.
struct PictureDrawing {
    PictureSourcePtr source;
    ThumbnailInSteps steps;
};

int nextPicture = 0;
eng::TexturePtr upcoming;
std::shared_ptr<PictureDrawing> drawing;

std::shared_ptr<PictureDrawing> StartPicture(int index) {
    const std::vector<PictureSourcePtr> sources = LevelSources(kPictures);
    if (sources.empty()) return nullptr;
    // The index wraps round: with 5 pictures, index 7 gives 7 % 5 = 2, the third one.
    const PictureSourcePtr& source = sources[index % sources.size()];
    return std::make_shared<PictureDrawing>(PictureDrawing{source, {*source, kPictureSide}});
}

eng::TexturePtr Finished(const std::shared_ptr<PictureDrawing>& picture) {
    if (picture) return picture->steps.Finish();
    eng::Log::Warning(std::string("magic page: no picture under ") + kPictures +
                      " to hide; the page hides a plain sky");
    // A single-pixel texture stands in for the picture, so the page can still be made.
    return std::make_shared<eng::Texture>(1, 1);
}

}  // namespace

eng::TexturePtr Upcoming() {
    if (!upcoming) {
        drawing = StartPicture(nextPicture);
        // The callback holds its own share of the drawing and finishes whatever steps are left.
        upcoming = Art::HiddenPicturePage([picture = drawing] { return Finished(picture); },
                                          kPageWidth, kPageHeight, kPictureSide);
    }
    return upcoming;
}

eng::TexturePtr Take() {
    eng::TexturePtr page = Upcoming();
    upcoming = nullptr;
    drawing = nullptr;  // the page's first band holds it until then
    ++nextPicture;
    return page;
}

int PictureStepsLeft() {
    // Makes sure that a drawing has been started before its steps are counted; without any source
    // there are none.
    Upcoming();
    return drawing ? drawing->steps.StepsLeft() : 0;
}

void DrawPictureStep() {
    Upcoming();
    if (drawing) drawing->steps.Step();
}

}  // namespace Content::HiddenPictures
