#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "tests/support/TempFolder.h"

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

}  // namespace
}  // namespace eng
