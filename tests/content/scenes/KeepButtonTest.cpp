// The keep button of every activity keeps the board as the child sees it: the picture kept
// is, pixel for pixel, the board part of the screen, without the interface drawn over it
// (the buttons, the palette, the hint hand, free painting's brush) and without the backdrop
// beyond the frame's rounded corners (left transparent), with its thumbnail; a sparkle
// message answers once the picture is written (off the main thread). Without a gallery folder,
// or with one that refuses the write, the failed message shows, naming the file; a game that
// ends while a picture is being written waits for it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "content/GameSetup.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Compositor.h"
#include "engine/gfx/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/brush_painting/Fill_Drawable.h"
#include "game/shell/GalleryFolder.h"
#include "game/shell/GalleryPage.h"
#include "game/shell/KeepPicture.h"
#include "game/tap_colouring/GiveColourToFill.h"
#include "tests/support/RefusedWrites.h"
#include "tests/support/TempFolder.h"

namespace Content {
namespace {

constexpr float kDt = 1.0f / 60;

struct Activity {
    const char* name;
    int scene;
    const char* board;
    std::vector<const char*> notInThePicture;  // drawn over the board, besides the interface
};

const Activity kActivities[] = {
    {"TapColouring", kTapColouringScene, "Paper", {}},
    {"BrushPainting", kBrushPaintingScene, "Frame", {}},
    {"FreePainting", kFreePaintingScene, "Frame", {"Brush"}},
    {"ColourByNumber", kColourByNumberScene, "Paper", {}},
};

// The renderers of the interface (buttons, palette, hint hand ...) and of the named objects.
std::vector<eng::Renderer*> NotInThePicture(eng::World& world, const Activity& a) {
    std::vector<eng::Renderer*> renderers;
    for (eng::Canvas* canvas : world.FindAll<eng::Canvas>()) {
        for (auto* r : canvas->Owner().GetComponentsInChildren<eng::Renderer>()) {
            renderers.push_back(r);
        }
    }
    for (const char* name : a.notInThePicture) {
        eng::Object* object = world.FindByName(name);
        EXPECT_TRUE(object) << name;
        if (!object) continue;
        for (auto* r : object->GetComponentsInChildren<eng::Renderer>()) renderers.push_back(r);
    }
    return renderers;
}

void RunFor(eng::World& world, float seconds) {
    for (float t = 0; t < seconds; t += kDt) world.Frame(kDt);
}

void ClickKeep(eng::World& world) {
    eng::Object* keep = world.FindByName("KeepButton");
    ASSERT_TRUE(keep);
    keep->GetComponent<eng::Button>()->Click();
}

eng::Bounds BoardBox(eng::World& world, const char* board) {
    return world.FindByName(board)->GetComponent<eng::Renderer>()->WorldBounds();
}

// The screen's pixels inside the board's box.
std::vector<eng::Colour32> ScreenPart(eng::World& world, const eng::Compositor& screen,
                                      const eng::Bounds& box, int& w, int& h) {
    const eng::Camera* camera = eng::Camera::Main(world);
    const eng::Vec2 low = camera->WorldToScreenPoint(box.min);
    const eng::Vec2 high = camera->WorldToScreenPoint(box.max);
    const int x0 = static_cast<int>(std::lround(low.x)), y0 = static_cast<int>(std::lround(low.y));
    w = static_cast<int>(std::lround(high.x)) - x0;
    h = static_cast<int>(std::lround(high.y)) - y0;
    std::vector<eng::Colour32> pixels;
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) pixels.push_back(screen.Framebuffer().GetPixel(x, y));
    }
    return pixels;
}

class KeepButton_ : public ::testing::TestWithParam<Activity> {};

TEST_P(KeepButton_, KeepsTheBoardAsTheScreenShowsItWithoutTheInterface) {
    const Activity& a = GetParam();
    testsupport::TempFolder folder;
    eng::World world;
    eng::Compositor& screen = SetUpGame(world, {1280, 720, false, false, folder.Path()});
    world.LoadSceneNow(a.scene);
    RunFor(world, 0.5f);
    if (a.scene == kTapColouringScene) {
        world.FindAll<Paint::GiveColourToFill>().front()->OnPointerPress();
    }
    // A screen on which the board is as large as the kept picture: the two can be compared
    // pixel for pixel.
    const eng::Bounds box = BoardBox(world, a.board);
    const float longest = std::max(box.Size().x, box.Size().y);
    const int height = static_cast<int>(std::ceil(Paint::KeepPicture::kPictureSide / longest * 2 *
                                                  eng::Camera::Main(world)->HalfHeight()));
    screen.SetScreenSize(static_cast<int>(std::ceil(height * eng::Camera::kAspect)), height);
    world.Frame(kDt);
    int w = 0, h = 0;
    const std::vector<eng::Colour32> withInterface = ScreenPart(world, screen, box, w, h);
    const std::vector<eng::Renderer*> hidden = NotInThePicture(world, a);
    for (auto* renderer : hidden) renderer->visible = false;
    world.Frame(kDt);
    const std::vector<eng::Colour32> board = ScreenPart(world, screen, box, w, h);
    EXPECT_TRUE(board != withInterface) << "some of the interface lies over the board";
    for (auto* renderer : hidden) renderer->visible = true;
    world.Frame(kDt);

    ClickKeep(world);
    Paint::GalleryFolder* gallery = world.GetService<Paint::GalleryFolder>();
    gallery->WaitForKeeps();
    const std::vector<std::string> kept = gallery->List();
    ASSERT_EQ(kept.size(), 1u);
    const eng::TexturePtr picture = gallery->LoadPicture(kept[0]);
    ASSERT_TRUE(picture);
    EXPECT_NEAR(std::max(picture->Width(), picture->Height()), Paint::KeepPicture::kPictureSide, 1);
    ASSERT_EQ(picture->Width(), w);
    ASSERT_EQ(picture->Height(), h);
    // The board's colours, pixel for pixel, and as opaque as on the screen but beyond the
    // frame's rounded corners, where the backdrop showed and the kept picture is transparent.
    int differ = 0, firstX = -1, firstY = -1, seeThrough = 0, awayFromCorners = 0;
    const auto keptPixels = picture->Pixels();
    const int cornerReach = std::min(w, h) / 3;
    for (int i = 0; i < w * h; ++i) {
        const eng::Colour32 k = keptPixels[i], b = board[i];
        if (!(k.r == b.r && k.g == b.g && k.b == b.b)) {
            if (differ++ == 0) firstX = i % w, firstY = i / w;
        }
        if (k.a == b.a) continue;
        ++seeThrough;
        const int x = i % w, y = i / w;
        const int fromSide = std::min(x, w - 1 - x), fromEnd = std::min(y, h - 1 - y);
        const bool nearCorner = fromSide < cornerReach && fromEnd < cornerReach;
        const bool atTheRim = std::min(fromSide, fromEnd) < 8;  // the frame's soft outer edge
        awayFromCorners += !nearCorner && !atTheRim;
    }
    EXPECT_EQ(differ, 0) << "pixels unlike the board as shown, the first at " << firstX << ", "
                         << firstY;
    EXPECT_GT(seeThrough, 4 * 20) << "the rounded corners are left out";
    EXPECT_EQ(awayFromCorners, 0);
    for (const auto& [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}}) {
        EXPECT_EQ(picture->GetPixel(x, y).a, 0) << x << ", " << y;
    }
    // Just inside the middle of every edge, and in the middle, the picture is the board's.
    for (const auto& [x, y] : {std::pair{w / 2, 8}, {w / 2, h - 9}, {8, h / 2}, {w - 9, h / 2},
                               {w / 2, h / 2}}) {
        EXPECT_EQ(picture->GetPixel(x, y).a, board[y * w + x].a) << x << ", " << y;
    }
    const eng::TexturePtr thumbnail = gallery->LoadThumbnail(kept[0]);
    ASSERT_TRUE(thumbnail);
    EXPECT_EQ(std::max(thumbnail->Width(), thumbnail->Height()),
              Paint::GalleryFolder::kThumbnailSide);
    EXPECT_EQ(thumbnail->GetPixel(0, 0).a, 0);
    EXPECT_EQ(thumbnail->GetPixel(thumbnail->Width() - 1, thumbnail->Height() - 1).a, 0);

    // The sparkle message shows a moment, then goes.
    world.Frame(kDt);
    EXPECT_TRUE(world.FindByName("KeptMessage"));
    EXPECT_FALSE(world.FindByName("KeepFailedMessage"));
    RunFor(world, Paint::KeepPicture::kMessageSeconds + 0.1f);
    EXPECT_FALSE(world.FindByName("KeptMessage"));
}

INSTANTIATE_TEST_SUITE_P(EveryActivity, KeepButton_, ::testing::ValuesIn(kActivities),
                         [](const auto& info) { return std::string(info.param.name); });

// Drawing the board for the picture takes the canvases' news of what changed since the last
// frame; the child's screen must not miss it: it is drawn whole after a keep.
TEST(KeepButton, PaintLaidJustBeforeAKeepStillReachesTheScreen) {
    testsupport::TempFolder folder;
    eng::World world;
    eng::Compositor& screen = SetUpGame(world, {640, 360, false, false, folder.Path()});
    world.LoadSceneNow(kBrushPaintingScene);
    RunFor(world, 0.5f);
    auto* canvas = world.FindSingle<Paint::Fill_Drawable>();
    canvas->MarkPixelsToColour({500, 500}, 60, {0.9f, 0.2f, 0.3f, 1});
    canvas->ApplyMarkedPixelChanges();
    ClickKeep(world);
    world.Frame(kDt);
    eng::Compositor fresh(640, 360);
    fresh.Render(world);
    EXPECT_TRUE(screen.Framebuffer().GetPixels() == fresh.Framebuffer().GetPixels());
}

TEST(KeepButton, WithoutAPlaceForPicturesOrWhenTheWriteIsRefusedTheFailedMessageShows) {
    for (bool folderGiven : {false, true}) {
        testsupport::TempFolder folder;
        const auto gallery = folder.Path() / "gallery";
        std::filesystem::create_directories(gallery);
        eng::World world;
        SetUpGame(world, {1280, 720, false, false, folderGiven ? gallery : ""});
        world.LoadSceneNow(kTapColouringScene);
        RunFor(world, 0.3f);
        eng::LogCapture log;
        {
            // The gallery's writing thread starts with the first keep, here, and so is
            // refused as this thread is.
            testsupport::WithoutFileOverride notRoot;
            testsupport::ReadOnlyFolder readOnly(gallery);
            ClickKeep(world);
            if (auto* folder = world.GetService<Paint::GalleryFolder>()) folder->WaitForKeeps();
        }
        world.Frame(kDt);
        EXPECT_TRUE(world.FindByName("KeepFailedMessage")) << folderGiven;
        EXPECT_FALSE(world.FindByName("KeptMessage")) << folderGiven;
        EXPECT_EQ(log.Warnings(), 1) << folderGiven;
        if (folderGiven) {
            EXPECT_EQ(log.Count(gallery.string()), 1) << "the file is named";
        }
        EXPECT_TRUE(std::filesystem::is_empty(gallery)) << folderGiven;
        RunFor(world, Paint::KeepPicture::kMessageSeconds + 0.1f);
        EXPECT_FALSE(world.FindByName("KeepFailedMessage"));
    }
}

// The keep's frame only draws the board; the file is written by the gallery's own thread.
// The kept picture joins the gallery page even when the child gets there before it is
// written.
TEST(KeepButton, APictureBeingWrittenJoinsTheGalleryWhenWritten) {
    testsupport::TempFolder folder;
    eng::World world;
    SetUpGame(world, {640, 360, false, false, folder.Path()});
    world.LoadSceneNow(kBrushPaintingScene);
    RunFor(world, 0.3f);
    ClickKeep(world);
    world.LoadSceneNow(kMenuScene);
    world.Frame(kDt);
    world.FindByName("GalleryButton")->GetComponent<eng::Button>()->Click();
    world.Frame(kDt);
    world.GetService<Paint::GalleryFolder>()->WaitForKeeps();
    world.Frame(kDt);
    auto* page = world.FindSingle<Paint::GalleryPage>();
    ASSERT_TRUE(page);
    ASSERT_EQ(page->Names().size(), 1u);
    EXPECT_TRUE(page->CellObject(0));
}

TEST(KeepButton, AGameEndingWhileAPictureIsWrittenWaitsForIt) {
    testsupport::TempFolder folder;
    {
        eng::World world;
        SetUpGame(world, {640, 360, false, false, folder.Path()});
        world.LoadSceneNow(kTapColouringScene);
        RunFor(world, 0.3f);
        ClickKeep(world);
        ClickKeep(world);
    }  // the game ends at once
    Paint::GalleryFolder gallery(folder.Path());
    const std::vector<std::string> kept = gallery.List();
    ASSERT_EQ(kept.size(), 2u);
    for (const std::string& name : kept) {
        EXPECT_TRUE(gallery.LoadPicture(name)) << name;
        EXPECT_TRUE(std::filesystem::exists(folder.Path() / Paint::GalleryFolder::kThumbnailFolder / name));
    }
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path())) {
        files += entry.is_regular_file();
    }
    EXPECT_EQ(files, 4) << "two pictures, two thumbnails, and nothing half written";
}

}  // namespace
}  // namespace Content
