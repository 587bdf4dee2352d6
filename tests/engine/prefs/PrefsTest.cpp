#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "tests/support/TempFolder.h"

#include <sys/stat.h>

namespace eng {
namespace {

class PrefsTest : public ::testing::Test {
protected:
    void Write(const std::string& text) { std::ofstream(file_) << text; }
    testsupport::TempFolder folder_;
    const std::filesystem::path file_ = folder_.Path() / "prefs.txt";
};

TEST_F(PrefsTest, ValuesSurviveARestart) {
    {
        Prefs p(file_);
        EXPECT_EQ(p.GetInt("ColourFill_PlayedInt", 0), 0);
        p.SetInt("ColourFill_PlayedInt", 1);
        p.SetInt("NumberFill_PlayedInt", -4);
    }
    Prefs again(file_);
    EXPECT_EQ(again.GetInt("ColourFill_PlayedInt", 0), 1);
    EXPECT_EQ(again.GetInt("NumberFill_PlayedInt", 0), -4);
    EXPECT_EQ(again.GetInt("FunPaint_PlayedInt", 7), 7);
    EXPECT_FALSE(std::filesystem::exists(file_.string() + ".tmp"));
}

TEST_F(PrefsTest, DamagedFileKeepsGoodEntriesWarnsOnceAndKeepsACopy) {
    Write(
        "ColourFill_PlayedInt=1\n\x01\x02garbage\nColurPaint_PlayedInt=99999999999999\n"
        "FunPaint_PlayedInt=1\n");
    LogCapture capture;
    Prefs p(file_);
    EXPECT_EQ(capture.Warnings(), 1);
    EXPECT_TRUE(capture.Contains(file_.string()));
    EXPECT_TRUE(capture.Contains("line 2")) << "the first damaged line is named";
    EXPECT_EQ(p.GetInt("ColourFill_PlayedInt", 0), 1);
    EXPECT_EQ(p.GetInt("FunPaint_PlayedInt", 0), 1);
    EXPECT_EQ(p.GetInt("ColurPaint_PlayedInt", 0), 0) << "an out-of-range number is damage";
    p.SetInt("NumberFill_PlayedInt", 1);
    EXPECT_TRUE(std::filesystem::exists(file_.string() + ".damaged"))
        << "the damaged file is copied aside before it is first overwritten";
    Prefs again(file_);
    EXPECT_EQ(again.GetInt("ColourFill_PlayedInt", 0), 1);
    EXPECT_EQ(again.GetInt("NumberFill_PlayedInt", 0), 1);
}

TEST_F(PrefsTest, UnreadableOrUnwritablePlaceGivesDefaultsWithoutACrash) {
    std::filesystem::create_directories(file_);  // a folder where the file should be
    LogCapture capture;
    Prefs p(file_);
    EXPECT_EQ(p.GetInt("ColourFill_PlayedInt", 3), 3);
    p.SetInt("ColourFill_PlayedInt", 1);
    EXPECT_EQ(p.GetInt("ColourFill_PlayedInt", 3), 1) << "kept in memory for this run";
    EXPECT_GE(capture.Warnings(), 1);
}

// A save puts a whole new file in place of the old one, never rewrites it where it lies: a
// hard link to the old file (as a reader holding it open would) still sees the old contents,
// so a save cut short can never leave a half-written file under the real name.
TEST_F(PrefsTest, ASaveReplacesTheFileInsteadOfRewritingIt) {
    Write("ColourFill_PlayedInt=1\n");
    const std::filesystem::path old = folder_.Path() / "old.txt";
    std::filesystem::create_hard_link(file_, old);
    Prefs p(file_);
    p.SetInt("FunPaint_PlayedInt", 1);
    std::ifstream kept(old);
    const std::string oldText((std::istreambuf_iterator<char>(kept)), {});
    EXPECT_EQ(oldText, "ColourFill_PlayedInt=1\n");
    EXPECT_EQ(Prefs(file_).GetInt("FunPaint_PlayedInt", 0), 1);
    EXPECT_FALSE(std::filesystem::exists(file_.string() + ".tmp"));
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// A prefs path that is a symbolic link keeps the link: the file it points to is replaced.
TEST_F(PrefsTest, ASaveThroughALinkReplacesTheLinkedFileAndKeepsTheLink) {
    const auto real = folder_.Path() / "real" / "prefs.txt";
    std::filesystem::create_directories(real.parent_path());
    std::ofstream(real) << "ColourFill_PlayedInt=1\n";
    std::filesystem::create_symlink("real/prefs.txt", file_);
    Prefs p(file_);
    EXPECT_EQ(p.GetInt("ColourFill_PlayedInt", 0), 1);
    p.SetInt("FunPaint_PlayedInt", 1);
    EXPECT_TRUE(std::filesystem::is_symlink(file_));
    EXPECT_EQ(ReadAll(real), "ColourFill_PlayedInt=1\nFunPaint_PlayedInt=1\n");
    EXPECT_FALSE(std::filesystem::exists(real.string() + ".tmp"));
    EXPECT_FALSE(std::filesystem::exists(file_.string() + ".tmp"));
}

// A path that exists and is not a regular file (a FIFO here, as /dev/null is a device) is
// never replaced: one warning naming it, nothing written, the values kept for this run.
TEST_F(PrefsTest, WhatIsNotARegularFileIsNeverReplaced) {
    const auto fifo = folder_.Path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto linkToFifo = folder_.Path() / "link";
    std::filesystem::create_symlink(fifo, linkToFifo);
    for (const auto& path : {fifo, linkToFifo}) {
        LogCapture capture;
        Prefs p(path);
        p.SetInt("ColourFill_PlayedInt", 1);
        p.SetInt("FunPaint_PlayedInt", 1);
        EXPECT_EQ(p.GetInt("FunPaint_PlayedInt", 0), 1);
        EXPECT_TRUE(std::filesystem::is_fifo(fifo)) << path;
        EXPECT_EQ(capture.Count("not a regular file"), 2) << "one when read, one when saved";
        EXPECT_EQ(capture.Count(path.string()), 2);
        EXPECT_FALSE(std::filesystem::exists(fifo.string() + ".tmp"));
    }
}

// A save killed between writing its temporary file and renaming it leaves the file behind;
// the next save clears it, and never writes through it when it is a link to something else.
TEST_F(PrefsTest, ALeftoverTemporaryFileIsClearedByTheNextSave) {
    const auto victim = folder_.Path() / "victim.txt";
    std::ofstream(victim) << "keep me";
    const std::filesystem::path temp = file_.string() + ".tmp";
    for (bool asLink : {false, true}) {
        std::filesystem::remove(temp);
        if (asLink) {
            std::filesystem::create_symlink(victim, temp);
        } else {
            std::ofstream(temp) << "half a sa";
        }
        Prefs p(file_);
        p.SetInt("ColourFill_PlayedInt", asLink ? 2 : 1);
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(temp)));
        EXPECT_EQ(Prefs(file_).GetInt("ColourFill_PlayedInt", 0), asLink ? 2 : 1);
    }
    EXPECT_EQ(ReadAll(victim), "keep me");
}

// A file far over the size of real preferences is not read; the game goes on with defaults.
TEST_F(PrefsTest, AnOversizedFileIsNotReadAndGivesDefaults) {
    Write("ColourFill_PlayedInt=1\n");
    std::filesystem::resize_file(file_, Prefs::kMaxFileBytes + 1);
    LogCapture capture;
    Prefs p(file_);
    EXPECT_EQ(p.GetInt("ColourFill_PlayedInt", 0), 0);
    EXPECT_EQ(capture.Warnings(), 1);
    EXPECT_TRUE(capture.Contains(file_.string()));
    EXPECT_TRUE(capture.Contains("larger than"));
}

// A browser keeps the preferences in its storage: each change hands over the whole text, and
// a store that refuses (full, or switched off) leaves them in memory with one warning.
TEST(PrefsStoreTest, EveryChangeSavesTheWholeTextAndAFailingStoreKeepsThemInMemory) {
    std::vector<std::string> saved;
    std::string refusal;
    LogCapture capture;
    Prefs p = Prefs::WithStore("FunPaint_PlayedInt=1\nbroken line\n", "the browser's storage",
                               [&](const std::string& text) {
                                   saved.push_back(text);
                                   return refusal;
                               });
    EXPECT_EQ(capture.Warnings(), 1) << "the damaged line is named once";
    EXPECT_EQ(p.GetInt("FunPaint_PlayedInt", 0), 1);
    p.SetInt("Sfx_VolumeThousandths", 250);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved.back(), "FunPaint_PlayedInt=1\nSfx_VolumeThousandths=250\n");
    p.SetInt("Sfx_VolumeThousandths", 250);
    EXPECT_EQ(saved.size(), 1u) << "an unchanged value saves nothing";

    refusal = "the storage is full";
    p.SetInt("ColourFill_PlayedInt", 1);
    p.SetInt("NumberFill_PlayedInt", 1);
    EXPECT_EQ(saved.size(), 3u);
    EXPECT_EQ(capture.Warnings(), 2) << "one warning for the refusals, however many";
    EXPECT_TRUE(capture.Contains("the browser's storage"));
    EXPECT_TRUE(capture.Contains("the storage is full"));
    EXPECT_EQ(p.GetInt("ColourFill_PlayedInt", 0), 1) << "kept in memory for the run";
    EXPECT_EQ(p.GetInt("NumberFill_PlayedInt", 0), 1);
}

}  // namespace
}  // namespace eng
