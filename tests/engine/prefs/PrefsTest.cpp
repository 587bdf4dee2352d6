#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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

}  // namespace
}  // namespace eng
