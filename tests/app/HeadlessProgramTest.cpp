// Runs the game program itself, headless, the way a player or CI would.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/TempFolder.h"

#include <sys/stat.h>

namespace {

struct RunResult {
    // Stays -1 when the pipe cannot be opened, a value that matches none of the exit codes the
    // tests expect.
    int exitCode = -1;
    std::string output;
};

// The command goes through a shell, which splits `arguments` at spaces, so a path containing one
// would arrive as two arguments. Errors are merged into the same pipe, so `output` holds both
// streams.
RunResult RunGame(const std::string& arguments) {
    const std::string command =
        std::string(COLOURING_APP_PATH) + " --headless " + arguments + " 2>&1";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer;
    // Reads until the end of the stream before pclose; a program still writing could otherwise
    // block on a full pipe or lose its output.
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
        result.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    // pclose returns a wait status, not the exit code itself, so the code has to be unpacked
    // first.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

class HeadlessProgram : public ::testing::Test {
protected:
    // The temporary stream closes at the end of its statement, so the text is on disk before the
    // path is returned. Each call overwrites the same file: run one script before writing the
    // next.
    std::string WriteScript(const std::string& text) {
        const auto path = dir_ / "test.script";
        std::ofstream(path) << text;
        return path.string();
    }
    std::string Prefs() const { return " --prefs " + (dir_ / "prefs.txt").string(); }
    testsupport::TempFolder folder_;
    // Initialised from folder_, so it must stay declared after it.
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
    // The second press closes the panel that the first opened, so the expectation fails. That
    // gives 1, while a script that cannot be parsed gives 2.
    auto bad =
        RunGame("--script " + WriteScript("key 27\nkey 27\nexpect active ExitGame\n") + Prefs());
    EXPECT_EQ(bad.exitCode, 1) << bad.output;
    EXPECT_NE(bad.output.find("expected an active object named ExitGame"), std::string::npos);
}

TEST_F(HeadlessProgram, PickingBrushPaintingAndLevel2ShowsTheLoadingPageThenLoadsScene3) {
    // The two waits bracket the load: still scene 0 after 3.3 seconds, scene 3 after about 3.7.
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
    // In turn: a count that is no number, a size without its height, an unknown option, and an
    // option missing its value.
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

// A script that cannot be read is a failure to start, like a bad line: exit code 2 and a
// message naming it, never a run of nothing reported as success, a read of all of /dev/zero
// or a wait on a FIFO no one writes to.
TEST_F(HeadlessProgram, AScriptThatCannotBeReadExitsTwoNamingIt) {
    const auto fifo = dir_ / "fifo.script";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto huge = dir_ / "huge.script";
    std::ofstream(huge) << "wait 1\n";
    // Grows the file to 1 GiB. Its first line is a valid step, so only the size gives a reason to
    // refuse it.
    std::filesystem::resize_file(huge, 1ull << 30);
    for (const std::string& script : {std::string("/dev/zero"), fifo.string(), dir_.string(),
                                      huge.string(), (dir_ / "missing.script").string()}) {
        auto r = RunGame("--script " + script + Prefs());
        EXPECT_EQ(r.exitCode, 2) << script << "\n" << r.output;
        EXPECT_NE(r.output.find("error: script " + script + " cannot be read"), std::string::npos)
            << r.output;
        EXPECT_EQ(r.output.find("ran "), std::string::npos) << "no frame ran";
    }
}

// Text from files reaches the log escaped: no terminal control bytes, no broken UTF-8.
TEST_F(HeadlessProgram, TextFromAScriptIsLoggedEscaped) {
    // The spaces after \x07 and \xff are needed: a hex escape takes in every hex digit that
    // follows, and the b of "bell" and the e of "end" are such digits.
    auto r = RunGame("--script " + WriteScript("log \x1b[2J\x07 bell \xff end\n") + Prefs());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("\\x1b[2J\\x07 bell \\xff end"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find('\x1b'), std::string::npos);
}

// A prefs path that is not a regular file (a FIFO, as /dev/null would be) is left as it is.
TEST_F(HeadlessProgram, APrefsPathThatIsNotARegularFileIsLeftAlone) {
    const auto fifo = dir_ / "prefs.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Scene 4 marks itself played on its first visit, which gives the run something to save.
    auto r = RunGame("--scene 4 --frames 2 --prefs " + fifo.string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // Saving by renaming a temporary file over the path would have put a regular file here.
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    EXPECT_NE(r.output.find("preferences are not saved to " + fifo.string() +
                            ": it is not a regular file"),
              std::string::npos)
        << r.output;
}

}  // namespace
