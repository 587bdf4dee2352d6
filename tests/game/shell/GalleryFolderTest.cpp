// The gallery folder: pictures kept are listed newest first, each with a thumbnail; a delete
// takes both; what is not a kept picture is skipped with one warning naming it; a keep the
// disk or the folder refuses loses nothing kept before and leaves nothing of itself.

#include "game/shell/GalleryFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/gfx/Png.h"
#include "tests/support/RefusedWrites.h"
#include "tests/support/TempFolder.h"

namespace Paint {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::system_clock;

// A morning in February 2026, and the seconds after it.
Clock::time_point At(int seconds) {
    return Clock::from_time_t(1'772'000'000) + std::chrono::seconds(seconds);
}

// The red value marks which picture this is, so a test can tell from one pixel that it got the
// right one back.
eng::Texture Plain(int w, int h, std::uint8_t red) {
    return eng::Texture(w, h, eng::Colour32{red, 40, 90, 255});
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string and no error.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Every file under the folder, hidden ones and the thumbnails' included, with its bytes.
std::map<std::string, std::string> Everything(const fs::path& folder) {
    // Keys are paths relative to the folder, so two snapshots are equal only when the same files
    // exist with the same bytes. Empty folders do not show up in it.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files[fs::relative(entry.path(), folder).string()] = ReadAll(entry.path());
        }
    }
    return files;
}

class GalleryFolderTest : public ::testing::Test {
protected:
    testsupport::TempFolder temp;
    GalleryFolder gallery{temp.Path() / "gallery"};

    // The thumbnail is passed in separately and is much smaller than the picture, 8 by 6 against
    // 40 by 30, so the widths show which of the two was loaded.
    std::string Keep(int seconds, std::uint8_t red) {
        const auto result = gallery.Keep(Plain(40, 30, red), Plain(8, 6, red), At(seconds));
        EXPECT_TRUE(result.kept) << result.why;
        return result.name;
    }
};

TEST_F(GalleryFolderTest, KeptPicturesAreListedNewestFirstWithTheirThumbnails) {
    const std::string first = Keep(0, 10);
    const std::string second = Keep(5, 20);
    const std::string third = Keep(5, 30);   // the same second
    const std::string fourth = Keep(2, 40);  // the clock went back
    // The order follows the keeping and not the clock. The fourth picture was kept at second 2,
    // after two at second 5, and still comes first, because its name was made to sort after the
    // last one.
    EXPECT_EQ(gallery.List(), (std::vector<std::string>{fourth, third, second, first}));
    for (const auto& name : {first, second, third, fourth}) {
        EXPECT_TRUE(GalleryFolder::IsPictureName(name)) << name;
    }

    const eng::TexturePtr picture = gallery.LoadPicture(second);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), 40);
    EXPECT_EQ(picture->Height(), 30);
    EXPECT_EQ(picture->GetPixel(3, 3), (eng::Colour32{20, 40, 90, 255}));
    const eng::TexturePtr thumbnail = gallery.LoadThumbnail(second);
    ASSERT_TRUE(thumbnail);
    EXPECT_EQ(thumbnail->Width(), 8);
    EXPECT_TRUE(fs::exists(temp.Path() / "gallery" / GalleryFolder::kThumbnailFolder / second));

    // A fresh look at the folder (the game started again) finds the same.
    GalleryFolder again(temp.Path() / "gallery");
    EXPECT_EQ(again.List(), (std::vector<std::string>{fourth, third, second, first}));
}

TEST_F(GalleryFolderTest, NamesCountOnWithinASecondAndAfterTheClockGoesBack) {
    // The last nine characters, as in "-0001.png", are the counter and the extension; the part
    // before them carries the time. An empty previous name starts the counter at 1, and another
    // picture in the same second raises only the counter.
    const std::string one = GalleryFolder::NameAfter("", At(0));
    EXPECT_TRUE(GalleryFolder::IsPictureName(one)) << one;
    EXPECT_EQ(one.substr(one.size() - 9), "-0001.png");
    const std::string two = GalleryFolder::NameAfter(one, At(0));
    EXPECT_EQ(two.substr(0, two.size() - 9), one.substr(0, one.size() - 9));
    EXPECT_EQ(two.substr(two.size() - 9), "-0002.png");
    // An hour earlier on the clock must still give a name that sorts later. The list is ordered by
    // name, so a smaller one would put the newest picture behind older ones.
    EXPECT_GT(GalleryFolder::NameAfter(two, At(-3600)), two);
    EXPECT_GT(GalleryFolder::NameAfter(two, At(1)), two);
    // The inner call moves to a new second and the outer one adds another picture within it. The
    // result ends in 0002 and not 0003, so the counter starts afresh with each new second.
    EXPECT_EQ(GalleryFolder::NameAfter(GalleryFolder::NameAfter(one, At(1)), At(1))
                  .substr(one.size() - 9),
              "-0002.png");
    // Four digits leave no room after 9999, so an empty name reports that none is left; a fifth
    // digit would break both the pattern and the sorting.
    EXPECT_EQ(GalleryFolder::NameAfter(one.substr(0, one.size() - 9) + "-9999.png", At(0)), "");

    for (const char* name : {"picture-20260301-120000-0001.png"}) {
        EXPECT_TRUE(GalleryFolder::IsPictureName(name)) << name;
    }
    // Apart from the unrelated and empty names, each entry differs from a valid one in a single
    // way: the extension, a date one digit short, a letter in the counter, or an extra character
    // in front.
    for (const char* name :
         {"picture-20260301-120000-0001.jpg", "picture-2026031-120000-0001.png", "holiday.png",
          "picture-20260301-120000-000a.png", "xpicture-20260301-120000-0001.png", ""}) {
        EXPECT_FALSE(GalleryFolder::IsPictureName(name)) << name;
    }
}

TEST_F(GalleryFolderTest, KeepsAskedForLaterAreWrittenInOrderWithThumbnailsMadeFromThem) {
    eng::LogCapture log;
    auto first = gallery.KeepLater(std::make_shared<eng::Texture>(Plain(400, 300, 10)), At(0));
    auto second = gallery.KeepLater(std::make_shared<eng::Texture>(Plain(40, 30, 20)), At(0));
    // The keeps finish in the background, so their results may be read only after this wait. Both
    // were asked for at the same time, which leaves the order of asking to decide which name sorts
    // later.
    gallery.WaitForKeeps();
    ASSERT_TRUE(first->Done() && second->Done());
    ASSERT_TRUE(first->Result().kept) << first->Result().why;
    ASSERT_TRUE(second->Result().kept) << second->Result().why;
    EXPECT_EQ(gallery.List(),
              (std::vector<std::string>{second->Result().name, first->Result().name}));
    EXPECT_EQ(gallery.KeepsWritten(), 2);
    ASSERT_TRUE(first->Thumbnail());
    // The 400 by 300 picture is scaled down until its longer side, here the width, is the
    // thumbnail side. The pixels handed back must match those read from the file, so a caller can
    // show the thumbnail without loading it.
    EXPECT_EQ(first->Thumbnail()->Width(), GalleryFolder::kThumbnailSide);
    const eng::TexturePtr thumbnail = gallery.LoadThumbnail(first->Result().name);
    ASSERT_TRUE(thumbnail);
    EXPECT_TRUE(thumbnail->GetPixels() == first->Thumbnail()->GetPixels());
    EXPECT_EQ(log.Count("keep: kept"), 2);
}

TEST_F(GalleryFolderTest, ADeleteTakesThePictureAndItsThumbnail) {
    const std::string first = Keep(0, 10);
    const std::string second = Keep(1, 20);
    EXPECT_TRUE(gallery.Remove(second));
    EXPECT_EQ(gallery.List(), std::vector<std::string>{first});
    EXPECT_FALSE(fs::exists(temp.Path() / "gallery" / second));
    EXPECT_FALSE(fs::exists(temp.Path() / "gallery" / GalleryFolder::kThumbnailFolder / second));
    // The log starts after the successful delete, so the single warning belongs to the second
    // attempt, when the picture is already gone.
    eng::LogCapture log;
    EXPECT_FALSE(gallery.Remove(second));
    EXPECT_EQ(log.Warnings(), 1);
    EXPECT_FALSE(gallery.Remove("../prefs.txt"));  // never anything but a kept picture
}

TEST_F(GalleryFolderTest, FilesThatAreNotKeptPicturesAreSkippedWithOneWarningEach) {
    const std::string kept = Keep(0, 10);
    const fs::path folder = temp.Path() / "gallery";
    const std::string pngBytes = ReadAll(folder / kept);
    temp.Write("gallery/holiday.png", pngBytes);  // a parent's own picture
    temp.Write("gallery/notes.txt", "not a picture");
    temp.Write("gallery/picture-20260301-120000-0001.png", "PNG? no");  // damaged: not a PNG
    // A PNG begins with an 8-byte signature and a 25-byte header chunk, 33 bytes together, so the
    // first 60 bytes keep the size readable while the image data is cut off.
    temp.Write("gallery/picture-20260301-120000-0002.png", pngBytes.substr(0, 60));  // cut short
    fs::create_directories(folder / "picture-20260301-120000-0003.png");             // a folder
    const std::string truncated = "picture-20260301-120000-0002.png";

    eng::LogCapture log;
    // The header of the cut-short one is whole: it is listed (it was kept on a later day),
    // and skipped when it is read.
    EXPECT_EQ(gallery.List(), (std::vector<std::string>{truncated, kept}));
    // Two foreign names, one file that is no PNG and one folder with a picture's name make four.
    // The cut-short picture adds the fifth only when its thumbnail is asked for, as listing does
    // not decode the image data.
    EXPECT_EQ(log.Warnings(), 4);
    for (const char* name : {"holiday.png", "notes.txt", "picture-20260301-120000-0001.png",
                             "picture-20260301-120000-0003.png"}) {
        EXPECT_EQ(log.Count(name), 1) << name;
    }
    EXPECT_FALSE(gallery.LoadThumbnail(truncated));
    EXPECT_EQ(log.Count(truncated), 1);
    EXPECT_TRUE(gallery.LoadThumbnail(kept));
    // Once is enough: listing again warns no more, and nothing of the parent's is touched.
    gallery.List();
    gallery.LoadThumbnail(truncated);
    EXPECT_EQ(log.Warnings(), 5);
    EXPECT_EQ(ReadAll(folder / "holiday.png"), pngBytes);
    EXPECT_EQ(ReadAll(folder / "notes.txt"), "not a picture");
}

TEST_F(GalleryFolderTest, AMissingOrDamagedThumbnailIsMadeAgainFromThePicture) {
    const std::string name = Keep(0, 10);
    const fs::path thumbnail = temp.Path() / "gallery" / GalleryFolder::kThumbnailFolder / name;
    // The first pass deletes the thumbnail and the second overwrites it with text. Both must end
    // with a readable file on disk and without a warning, since the picture itself is intact.
    for (bool damaged : {false, true}) {
        if (damaged) {
            temp.Write(fs::relative(thumbnail, temp.Path()), "broken");
        } else {
            fs::remove(thumbnail);
        }
        eng::LogCapture log;
        const eng::TexturePtr made = gallery.LoadThumbnail(name);
        ASSERT_TRUE(made) << damaged;
        // The thumbnail stored at first was 8 wide, so a width of 40 also proves that this one was
        // made from the picture.
        EXPECT_EQ(made->Width(), 40);  // the picture is smaller than a thumbnail: as it is
        EXPECT_EQ(log.Warnings(), 0);
        EXPECT_TRUE(eng::ReadPng(thumbnail)) << "written again, damaged " << damaged;
    }
}

TEST_F(GalleryFolderTest, LeftoversOfKeepsCutShortAreClearedAndNeverListed) {
    const std::string kept = Keep(0, 10);
    // The lost name sorts after the kept one, so if a leftover were taken for a picture it would
    // appear at the front of the list.
    const std::string lost = GalleryFolder::NameAfter(kept, At(1));
    // A keep killed after its thumbnail, and one killed while writing its picture.
    temp.Write("gallery/.thumbnails/" + lost, ReadAll(temp.Path() / "gallery" / kept));
    temp.Write("gallery/." + lost + ".tmp", "half a pict");
    temp.Write("gallery/.thumbnails/." + lost + ".tmp", "half a thumb");
    eng::LogCapture log;
    // Listing is what clears the leftovers: it is the one gallery call between planting them and
    // taking the snapshot. Two files may remain, the kept picture and its thumbnail. No warning is
    // due, as an interrupted keep is expected and needs nothing from the player.
    EXPECT_EQ(gallery.List(), std::vector<std::string>{kept});
    EXPECT_EQ(log.Warnings(), 0);
    const auto files = Everything(temp.Path() / "gallery");
    EXPECT_EQ(files.size(), 2u);
    EXPECT_TRUE(files.count(kept));
    EXPECT_TRUE(files.count(std::string(GalleryFolder::kThumbnailFolder) + "/" + kept));
}

TEST_F(GalleryFolderTest, ARefusedKeepLosesNothingKeptBeforeAndLeavesNothingOfItself) {
    struct Case {
        const char* what;
        int refusal;  // 0 a full disk, 1 a read-only folder, 2 a read-only thumbnail folder
    };
    for (const Case& c : {Case{"a full disk", 0}, Case{"a read-only folder", 1},
                          Case{"a read-only thumbnail folder", 2}}) {
        testsupport::TempFolder place;
        GalleryFolder folder(place.Path() / "gallery");
        ASSERT_TRUE(folder.Keep(Plain(40, 30, 1), Plain(8, 6, 1), At(0)).kept);
        ASSERT_TRUE(folder.Keep(Plain(40, 30, 2), Plain(8, 6, 2), At(1)).kept);
        const auto before = Everything(place.Path() / "gallery");
        const auto listed = folder.List();

        // Large enough for a thumbnail, too large for the picture: the disk fills between.
        std::vector<eng::Colour32> noise(600 * 400);
        // Random pixels hardly compress: 240,000 of them with three random bytes each stay far
        // above the 64 KiB limit, while the plain 96 by 64 thumbnail fits easily. The fixed seed
        // gives the same picture in each run.
        std::mt19937 random(17);
        for (eng::Colour32& c : noise) {
            const auto bits = random();
            c = {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
                 static_cast<std::uint8_t>(bits >> 16), 255};
        }
        const eng::Texture picture(600, 400, noise);
        GalleryFolder::KeepResult result;
        {
            // On Linux a root process passes over folder permissions, so a read-only folder would
            // refuse it nothing. The guards end with this block, which leaves the comparison and
            // the later keep without any restriction.
            testsupport::WithoutFileOverride notRoot;
            if (c.refusal == 0) {
                testsupport::DiskFullAfter full(64 * 1024);
                result = folder.Keep(picture, Plain(96, 64, 3), At(2));
            } else {
                testsupport::ReadOnlyFolder readOnly(
                    c.refusal == 1 ? place.Path() / "gallery"
                                   : place.Path() / "gallery" / GalleryFolder::kThumbnailFolder);
                result = folder.Keep(picture, Plain(96, 64, 3), At(2));
            }
        }
        EXPECT_FALSE(result.kept) << c.what;
        EXPECT_FALSE(result.why.empty()) << c.what;
        // The snapshot includes hidden files and thumbnails, so a temporary file left behind, or a
        // thumbnail written before its picture failed, makes the two differ.
        EXPECT_TRUE(Everything(place.Path() / "gallery") == before)
            << c.what << ": the folder changed (" << result.why << ")";
        EXPECT_EQ(folder.List(), listed) << c.what;
        // And with room again, the next keep is kept.
        EXPECT_TRUE(folder.Keep(picture, Plain(96, 64, 3), At(3)).kept) << c.what;
        // Two pictures from before plus the one just kept make three; the refused one must not be
        // counted.
        EXPECT_EQ(folder.List().size(), 3u) << c.what;
    }
}

TEST(GalleryFolderPlace, IsInTheUsersDataFolder) {
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    // The value is copied because the pointer from getenv may no longer be valid once setenv
    // changes the variable. It is put back at the end only if it was set before; otherwise the
    // unsetenv below already leaves the environment as it was found.
    const std::string xdg = savedXdg ? savedXdg : "";
    setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(GalleryFolder::DefaultPath("colouring-game"),
              fs::path("/data/home/colouring-game/gallery"));
    unsetenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // Without XDG_DATA_HOME the path falls back to .local/share under the home folder. That can be
    // checked only where HOME is set and not empty.
    if (home && *home) {
        EXPECT_EQ(GalleryFolder::DefaultPath("colouring-game"),
                  fs::path(home) / ".local/share/colouring-game/gallery");
    }
    if (savedXdg) setenv("XDG_DATA_HOME", xdg.c_str(), 1);
}

}  // namespace
}  // namespace Paint
