// Keeps a picture through the program itself and finds it in the gallery, then again after
// the game starts anew: the page shows its thumbnail, a tap shows the picture large.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/gfx/Png.h"
#include "game/shell/GalleryFolder.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempFolder.h"

namespace {

using testsupport::PixelAt;
using testsupport::RunGameIn;

// How many of a grid of points of `picture`, fitted (keeping its shape) into the screen box
// centred on (cx, cy) of size w x h (screen pixels, y from the top), the screenshot shows in
// nearly the same colour, out of 400.
int PointsShown(const eng::Texture& shot, const eng::Texture& picture, float cx, float cy, float w,
                float h) {
    const float scale = std::min(w / picture.Width(), h / picture.Height());
    int alike = 0;
    for (int j = 0; j < 20; ++j) {
        for (int i = 0; i < 20; ++i) {
            const int px = static_cast<int>((i + 0.5f) * picture.Width() / 20);
            const int py = static_cast<int>((j + 0.5f) * picture.Height() / 20);  // from the bottom
            const int sx = static_cast<int>(cx + (px + 0.5f - picture.Width() / 2.0f) * scale);
            const int sy = static_cast<int>(cy - (py + 0.5f - picture.Height() / 2.0f) * scale);
            const eng::Colour32 a = picture.GetPixel(px, py), b = PixelAt(shot, sx, sy);
            alike +=
                std::abs(a.r - b.r) < 40 && std::abs(a.g - b.g) < 40 && std::abs(a.b - b.b) < 40;
        }
    }
    return alike;
}

TEST(GalleryScript, PaintKeepAndFindThePictureInTheGalleryAfterARestartToo) {
    testsupport::TempFolder folder;
    ASSERT_EQ(RunGameIn(folder.Path(), "--script " + testsupport::ScriptPath("gallery.script")), 0)
        << "see " << (folder.Path() / "log.txt");

    Paint::GalleryFolder gallery(folder.Path() / "gallery");  // where RunGameIn keeps them
    const std::vector<std::string> kept = gallery.List();
    ASSERT_EQ(kept.size(), 1u);
    const eng::TexturePtr picture = gallery.LoadPicture(kept[0]);
    const eng::TexturePtr thumbnail = gallery.LoadThumbnail(kept[0]);
    auto page = eng::ReadPng(folder.Path() / "gallery_2_page.png");
    auto large = eng::ReadPng(folder.Path() / "gallery_3_large.png");
    ASSERT_TRUE(picture && thumbnail && page && large);
    // Some of both strokes is in the picture: more than the paper and the frame's colours.
    int painted = 0;
    for (const eng::Colour32& c : picture->Pixels()) {
        const int high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
        painted += high - low > 100 && !(c.g > c.r && c.g > c.b);  // the frame is green
    }
    EXPECT_GT(painted, 2000);

    // The first cell of the grid (reference (-394, 142) on a 1280 x 720 screen) shows the
    // thumbnail; the large view (740 x 600 at (-60, 0)) the picture.
    EXPECT_GT(PointsShown(*page, *thumbnail, 246, 218, 190, 150), 360);
    EXPECT_GT(PointsShown(*large, *picture, 580, 360, 740, 600), 360);

    // The game started again finds it where it was.
    const auto again = folder.Write("again.script",
                                    "wait 0.3\nclick GalleryButton\nwait 0.5\n"
                                    "screenshot gallery_4_again.png\n");
    ASSERT_EQ(RunGameIn(folder.Path(), "--script " + again.string()), 0);
    auto reopened = eng::ReadPng(folder.Path() / "gallery_4_again.png");
    ASSERT_TRUE(reopened);
    EXPECT_GT(PointsShown(*reopened, *thumbnail, 246, 218, 190, 150), 360);
}

}  // namespace
