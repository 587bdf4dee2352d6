// The gallery page on the menu: the kept pictures newest first, thumbnails read a few a frame
// and only near the view, a tap shows one large, a long press or the bin asks with the tick
// and cross and then deletes, and the back key closes what is open, never the game.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/GameSetup.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "game/shell/GalleryCell.h"
#include "game/shell/GalleryFolder.h"
#include "game/shell/GalleryPage.h"
#include "tests/support/TempFolder.h"

namespace Content {
namespace {

constexpr float kDt = 1.0f / 60;
constexpr int kPictures = 40;

class GalleryPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        Paint::GalleryFolder folder(temp.Path());
        for (int i = 0; i < kPictures; ++i) {
            const auto when = std::chrono::system_clock::from_time_t(1'772'000'000 + 60 * i);
            const eng::Texture picture(40 + i, 30,
                                       eng::Colour32{static_cast<std::uint8_t>(i), 0, 0, 255});
            ASSERT_TRUE(folder.Keep(picture, eng::Texture(8, 6), when).kept);
        }
        newestFirst = folder.List();
        SetUpGame(world, {320, 180, false, false, temp.Path()});
        world.Frame(kDt);
        page = world.FindSingle<Paint::GalleryPage>();  // hidden: not found
        ASSERT_FALSE(page);
        Click("GalleryButton");
        world.Frame(kDt);
        page = world.FindSingle<Paint::GalleryPage>();
        ASSERT_TRUE(page);
    }
    void Click(const char* name) {
        eng::Object* object = world.FindByName(name);
        ASSERT_TRUE(object) << name;
        object->GetComponent<eng::Button>()->Click();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kDt);
    }
    void BackKey() {
        world.GetInput().KeyDown(eng::kKeyBack);
        world.Frame(kDt);
        world.GetInput().KeyUp(eng::kKeyBack);
        world.Frame(kDt);
    }
    int AwakeCells() const {
        int awake = 0;
        for (int i = 0; page->CellObject(i); ++i) awake += page->CellObject(i)->ActiveSelf();
        return awake;
    }

    testsupport::TempFolder temp;
    eng::World world;
    Paint::GalleryPage* page = nullptr;
    std::vector<std::string> newestFirst;
};

TEST_F(GalleryPageTest, ShowsEveryPictureNewestFirstReadingOnlyTheThumbnailsNearTheView) {
    ASSERT_EQ(newestFirst.size(), static_cast<size_t>(kPictures));
    EXPECT_EQ(page->Names(), newestFirst);
    EXPECT_FALSE(world.FindByName("GalleryNothingKept"));
    // A few a frame, and then only those near the view: five rows of five.
    EXPECT_LE(page->ThumbnailsRead(), 2 * Paint::GalleryPage::kThumbnailsPerFrame);
    Frames(30);
    EXPECT_EQ(page->ThumbnailsRead(), 25);
    EXPECT_EQ(AwakeCells(), 25);
    // The first cell shows the newest picture's thumbnail.
    const auto* first = page->CellObject(0)->GetComponent<eng::Image>();
    EXPECT_EQ(first->sprite->texture->Width(), 8);

    // Scrolled to the end, the rest are read, and the top rows sleep.
    eng::Object* content = world.FindByName("GalleryGrid_Content");
    content->SetLocalPosition({0, 100000, 0});
    page->grid->ClampContent();
    Frames(30);
    EXPECT_EQ(page->ThumbnailsRead(), kPictures);
    EXPECT_LE(AwakeCells(), 25);
    EXPECT_FALSE(page->CellObject(0)->ActiveSelf());
}

TEST_F(GalleryPageTest, APictureWrittenWhileThePageIsOpenJoinsItAtTheTop) {
    auto* folder = world.GetService<Paint::GalleryFolder>();
    folder->KeepLater(std::make_shared<eng::Texture>(50, 40, eng::Colour32{9, 9, 9, 255}));
    folder->WaitForKeeps();
    world.Frame(kDt);
    const std::vector<std::string> now = folder->List();
    ASSERT_EQ(now.size(), static_cast<size_t>(kPictures + 1));
    EXPECT_EQ(page->Names(), now);
    EXPECT_TRUE(page->CellObject(kPictures));
}

TEST_F(GalleryPageTest, ATapShowsThePictureLargeAndTheBackKeyClosesItThenThePage) {
    Frames(5);
    auto* cell = page->CellObject(2)->GetComponent<Paint::GalleryCell>();
    cell->OnPointerPress();
    world.Frame(kDt);
    cell->OnPointerRelease();
    world.Frame(kDt);
    ASSERT_TRUE(world.FindByName("GalleryLarge"));
    EXPECT_EQ(page->ShownIndex(), 2);
    const auto* large = world.FindByName("GalleryLargePicture")->GetComponent<eng::Image>();
    EXPECT_EQ(large->sprite->texture->Width(), 40 + kPictures - 1 - 2);  // the third newest

    BackKey();
    EXPECT_FALSE(world.FindByName("GalleryLarge"));
    EXPECT_TRUE(world.FindByName("GalleryPage"));
    BackKey();
    EXPECT_FALSE(world.FindByName("GalleryPage"));
    EXPECT_FALSE(world.FindByName("ExitGame")) << "the back key closed the page, not the game";
    // From the menu itself the back key still asks to stop.
    BackKey();
    EXPECT_TRUE(world.FindByName("ExitGame"));
}

TEST_F(GalleryPageTest, ALongPressOrTheBinAsksFirstAndTheTickDeletes) {
    Frames(5);
    // A long press asks; the cross keeps the picture.
    auto* cell = page->CellObject(0)->GetComponent<Paint::GalleryCell>();
    cell->OnPointerPress();
    Frames(static_cast<int>(Paint::GalleryCell::kLongPressSeconds / kDt) + 2);
    ASSERT_TRUE(world.FindByName("ConfirmPanel"));
    cell->OnPointerRelease();
    world.Frame(kDt);
    EXPECT_FALSE(world.FindByName("GalleryLarge")) << "the release after a long press is no tap";
    Click("ConfirmNo");
    world.Frame(kDt);
    EXPECT_EQ(page->Names().size(), static_cast<size_t>(kPictures));

    // Asked again, the tick deletes it, file and thumbnail.
    cell->OnPointerPress();
    Frames(static_cast<int>(Paint::GalleryCell::kLongPressSeconds / kDt) + 2);
    cell->OnPointerRelease();
    Click("ConfirmYes");
    world.Frame(kDt);
    const std::vector<std::string> rest(newestFirst.begin() + 1, newestFirst.end());
    EXPECT_EQ(page->Names(), rest);
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / newestFirst[0]));
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / Paint::GalleryFolder::kThumbnailFolder /
                                         newestFirst[0]));

    // The bin under a large picture asks the same way.
    page->ShowLarge(3);
    world.Frame(kDt);
    Click("GalleryDelete");
    world.Frame(kDt);
    ASSERT_TRUE(world.FindByName("ConfirmPanel"));
    BackKey();  // the back key answers "no"
    EXPECT_FALSE(world.FindByName("ConfirmPanel"));
    EXPECT_TRUE(world.FindByName("GalleryLarge"));
    Click("GalleryDelete");
    world.Frame(kDt);
    Click("ConfirmYes");
    world.Frame(kDt);
    EXPECT_FALSE(world.FindByName("GalleryLarge"));
    EXPECT_EQ(page->Names().size(), static_cast<size_t>(kPictures - 2));
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / rest[3]));
    EXPECT_EQ(Paint::GalleryFolder(temp.Path()).List(), page->Names());
}

TEST(GalleryPage, ADamagedPictureIsSkippedWithOneWarningAndAnEmptyGalleryShowsTheEmptyFrame) {
    testsupport::TempFolder temp;
    const std::string damaged = "picture-20260301-120000-0001.png";
    {
        Paint::GalleryFolder folder(temp.Path());
        ASSERT_TRUE(folder.Keep(eng::Texture(40, 30), eng::Texture(8, 6)).kept);
        const std::string kept = folder.List().front();
        // The kept picture's header, and nothing after it; no thumbnail.
        std::ifstream in(temp.Path() / kept, std::ios::binary);
        std::string head(40, '\0');
        in.read(head.data(), 40);
        temp.Write(damaged, head);
        std::filesystem::remove(temp.Path() / kept);
        std::filesystem::remove(temp.Path() / Paint::GalleryFolder::kThumbnailFolder / kept);
    }
    eng::World world;
    SetUpGame(world, {320, 180, false, false, temp.Path()});
    world.Frame(kDt);
    eng::LogCapture log;
    world.FindByName("GalleryButton")->GetComponent<eng::Button>()->Click();
    for (int i = 0; i < 5; ++i) world.Frame(kDt);
    auto* page = world.FindSingle<Paint::GalleryPage>();
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->Names().empty());
    EXPECT_EQ(log.Warnings(), 1);
    EXPECT_EQ(log.Count(damaged), 1);
    EXPECT_TRUE(world.FindByName("GalleryNothingKept"));
    EXPECT_EQ(std::filesystem::file_size(temp.Path() / damaged), 40u) << "left as it was";
}

}  // namespace
}  // namespace Content
