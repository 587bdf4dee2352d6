// Runs the game program itself, headless, the way a player or CI would.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/TempFolder.h"

namespace {

struct RunResult {
    int exitCode = -1;
    std::string output;
};

RunResult RunGame(const std::string& arguments) {
    const std::string command =
        std::string(COLOURING_APP_PATH) + " --headless " + arguments + " 2>&1";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
        result.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

class HeadlessProgram : public ::testing::Test {
protected:
    std::string WriteScript(const std::string& text) {
        const auto path = dir_ / "test.script";
        std::ofstream(path) << text;
        return path.string();
    }
    std::string Prefs() const { return " --prefs " + (dir_ / "prefs.txt").string(); }
    testsupport::TempFolder folder_;
    const std::filesystem::path& dir_ = folder_.Path();
};

TEST_F(HeadlessProgram, ABadScriptLineStopsBeforeAnythingRuns) {
    auto r = RunGame("--script " + WriteScript("wait 1\ntap here\n") + Prefs());
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("test.script:2: 'tap'"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("ran "), std::string::npos) << "no frame ran";
}

TEST_F(HeadlessProgram, TheBackKeyShowsTheExitPanelAndAFailedExpectationFails) {
    auto ok =
        RunGame("--script " + WriteScript("wait 0.2\nkey 27\nexpect active ExitGame\n") + Prefs());
    EXPECT_EQ(ok.exitCode, 0) << ok.output;
    auto bad =
        RunGame("--script " + WriteScript("key 27\nkey 27\nexpect active ExitGame\n") + Prefs());
    EXPECT_EQ(bad.exitCode, 1) << bad.output;
    EXPECT_NE(bad.output.find("expected an active object named ExitGame"), std::string::npos);
}

TEST_F(HeadlessProgram, PickingBrushPaintingAndLevel2ShowsTheLoadingPageThenLoadsScene3) {
    auto r = RunGame("--script " +
                     WriteScript("wait 0.2\nclick BrushPaintingButton\nclick Level2\n"
                                 "expect active LodingPage\nwait 3.3\nexpect scene 0\n"
                                 "wait 0.4\nexpect scene 3\n") +
                     Prefs());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("scene 3 (brush painting) loaded"), std::string::npos) << r.output;
}

TEST_F(HeadlessProgram, AScreenshotThatCannotBeWrittenIsNamedAndFails) {
    const std::string bad = (dir_ / "no-such-folder" / "shot.png").string();
    auto r = RunGame("--frames 1 --screenshot " + bad + Prefs());
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find(bad), std::string::npos) << r.output;
}

TEST_F(HeadlessProgram, BadOptionsAreNamed) {
    for (const char* args : {"--frames lots", "--size 12x", "--bogus", "--content"}) {
        auto r = RunGame(args);
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_NE(r.output.find("usage:"), std::string::npos) << args;
    }
}

TEST_F(HeadlessProgram, AMissingContentFolderIsNamedAndExitsWith2) {
    const std::string missing = (dir_ / "no-content").string();
    auto r = RunGame("--frames 1 --content " + missing + Prefs());
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("content folder is missing; searched " + missing), std::string::npos)
        << r.output;
    EXPECT_EQ(r.output.find("ran "), std::string::npos) << "no frame ran";
}

TEST_F(HeadlessProgram, TheContentFolderCanBeNamedOnTheCommandLine) {
    auto r = RunGame("--frames 1 --content " COLOURING_SOURCE_DIR "/content" + Prefs());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("error:"), std::string::npos) << r.output;
}

}  // namespace
