// Killing the game (SIGKILL, no chance to tidy up) while it saves its preferences never leaves
// them damaged: after every kill the file holds either the old or the new contents.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/SmallContent.h"
#include "tests/support/TempFolder.h"

namespace {

// Tap colouring marks itself played on its first visit: that is the save the kills land in.
const std::string kOld = "FunPaint_PlayedInt=1\nNumberFill_PlayedInt=1\n";
const std::string kNew = "ColourFill_PlayedInt=1\nFunPaint_PlayedInt=1\nNumberFill_PlayedInt=1\n";

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// The old contents put in place whole, as the game itself would.
void PutOldPrefs(const std::filesystem::path& folder) {
    std::ofstream(folder / "setup.tmp", std::ios::binary) << kOld;
    std::filesystem::rename(folder / "setup.tmp", folder / "prefs.txt");
}

// Starts the game in `folder` on tap colouring, its output thrown away.
pid_t StartGame(const std::filesystem::path& folder, const std::filesystem::path& content) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(folder.c_str()) != 0) _exit(126);
        setenv("COLOURING_CONTENT", content.c_str(), 1);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, 1);
        dup2(quiet, 2);
        execl(COLOURING_APP_PATH, COLOURING_APP_PATH, "--headless", "--prefs", "prefs.txt",
              "--scene", "4", "--frames", "1", "--size", "64x64", static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

int WaitFor(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

// How long after its start the game has saved, found by watching the file on one whole run.
std::chrono::microseconds TimeToSave(const std::filesystem::path& folder,
                                     const std::filesystem::path& content) {
    PutOldPrefs(folder);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = StartGame(folder, content);
    auto saved = std::chrono::steady_clock::now();
    while (ReadAll(folder / "prefs.txt") != kNew) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return {};
        std::this_thread::sleep_for(std::chrono::microseconds(500));
        saved = std::chrono::steady_clock::now();
    }
    WaitFor(pid);
    return std::chrono::duration_cast<std::chrono::microseconds>(saved - start);
}

TEST(PrefsKill, AKillDuringASaveLeavesTheOldOrTheNewPrefsNeverDamagedOnes) {
    constexpr int kKills = 110;
    constexpr int kAtOnce = 4;
    testsupport::TempFolder folder;
    const auto content = testsupport::SmallContent(folder);
    const auto calibration = folder.Path() / "calibration";
    std::filesystem::create_directories(calibration);
    const auto toSave = TimeToSave(calibration, content);
    ASSERT_GT(toSave.count(), 0) << "the game did not save its preferences";

    std::atomic<int> oldSeen{0}, newSeen{0}, kills{0};
    std::vector<std::string> damaged[kAtOnce];
    std::vector<std::thread> workers;
    for (int w = 0; w < kAtOnce; ++w) {
        workers.emplace_back([&, w] {
            const auto place = folder.Path() / ("slot" + std::to_string(w));
            std::filesystem::create_directories(place);
            std::mt19937 random(1000 + w);  // seeded: the same spread of kill times every run
            std::uniform_real_distribution<double> share(0.85, 1.15);
            // Where the save falls moves with the machine's load: each kill that finds the old
            // contents moves the next one later, each that finds the new moves it earlier, so
            // the kills keep falling around the write.
            double estimate = static_cast<double>(toSave.count());
            for (int k = w; k < kKills; k += kAtOnce) {
                PutOldPrefs(place);  // a temporary file left by the last kill stays
                const pid_t pid = StartGame(place, content);
                std::this_thread::sleep_for(
                    std::chrono::microseconds(static_cast<long>(estimate * share(random))));
                kill(pid, SIGKILL);
                WaitFor(pid);
                ++kills;
                const std::string text = ReadAll(place / "prefs.txt");
                if (text == kOld) {
                    ++oldSeen;
                    estimate *= 1.06;
                } else if (text == kNew) {
                    ++newSeen;
                    estimate *= 0.94;
                } else {
                    damaged[w].push_back(text);
                }
            }
        });
    }
    for (auto& t : workers) t.join();
    std::printf("kills: %d, old contents after %d, new after %d (save at %.0f ms)\n", kills.load(),
                oldSeen.load(), newSeen.load(), toSave.count() / 1000.0);
    EXPECT_EQ(kills.load(), kKills);
    for (const auto& list : damaged) {
        for (const std::string& text : list) ADD_FAILURE() << "damaged preferences:\n" << text;
    }

    // A run that is not killed saves, and clears what a killed one left behind.
    const auto place = folder.Path() / "slot0";
    PutOldPrefs(place);
    const int status = WaitFor(StartGame(place, content));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(ReadAll(place / "prefs.txt"), kNew);
    EXPECT_FALSE(std::filesystem::exists(place / "prefs.txt.tmp"));
}

}  // namespace
