// Killing the game (SIGKILL, no chance to tidy up) while it keeps pictures never leaves a
// half-written one in the gallery: after every kill each picture there reads whole, with its
// thumbnail, and every picture kept before the kill is still there, unchanged.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/gfx/Png.h"
#include "game/shell/GalleryFolder.h"
#include "tests/support/SmallContent.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, so a missing thumbnail fails to decode and
// is reported like a damaged one.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Decodes the picture in full from memory. The span only borrows the bytes, which live until the
// call returns; the reason for a failure is not passed on.
bool ReadsWhole(const fs::path& file) {
    const std::string bytes = ReadAll(file);
    std::string why;
    return eng::TryDecodePng(
               std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
               &why) != nullptr;
}

// Tap colouring, keeping its picture every other frame, over and over.
fs::path WriteKeepingScript(const testsupport::TempFolder& folder) {
    std::string script = "frames 1\n";
    for (int i = 0; i < 400; ++i) script += "click KeepButton\nframes 1\n";
    return folder.Write("keeping.script", script);
}

// Starts the game as a child process and returns its pid, which the caller has to kill and reap.
// The child changes folder first, so the relative prefs.txt and gallery land in the worker's own
// place; content and script must therefore be absolute paths.
pid_t StartGame(const fs::path& place, const fs::path& content, const fs::path& script) {
    const pid_t pid = fork();
    if (pid == 0) {
        // _exit leaves the child without running the test process's exit handlers or flushing its
        // copied output buffers. 126 marks a failed chdir and 127 a failed exec.
        if (chdir(place.c_str()) != 0) _exit(126);
        setenv("COLOURING_CONTENT", content.c_str(), 1);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, 1);
        dup2(quiet, 2);
        execl(COLOURING_APP_PATH, COLOURING_APP_PATH, "--headless", "--prefs", "prefs.txt",
              "--gallery", "gallery", "--scene", "4", "--size", "64x64", "--script", script.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

// The kept pictures (by what the game names them) and their bytes.
std::map<std::string, std::string> Pictures(const fs::path& gallery) {
    std::map<std::string, std::string> pictures;
    // With the error code, a gallery that does not exist yet, as before the first kill, gives an
    // empty map instead of an exception.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(gallery, ec)) {
        const std::string name = entry.path().filename().string();
        if (Paint::GalleryFolder::IsPictureName(name)) pictures[name] = ReadAll(entry.path());
    }
    return pictures;
}

// Whether a temporary file of a keep is in `folder` now.
bool WritingInto(const fs::path& folder) {
    std::error_code ec;
    // Does not descend into subfolders, so the gallery and its thumbnail folder have to be asked
    // about separately.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.path().extension() == ".tmp") return true;
    }
    return false;
}

// Where a kill lands: while the thumbnail is being written, while the picture is, or at a
// random moment of the keeping.
enum class KillAt { ThumbnailWrite, PictureWrite, AnyMoment };

TEST(GalleryKill, AKillDuringKeepsNeverLeavesAHalfWrittenPicture) {
    constexpr int kKills = 54;
    constexpr int kAtOnce = 3;
    testsupport::TempFolder folder;
    const fs::path content = testsupport::SmallContent(folder);
    const fs::path script = WriteKeepingScript(folder);

    std::atomic<int> kills{0}, killedMidWrite{0};
    // Each worker appends only to its own list, so no lock is needed; the lists are read after the
    // join.
    std::vector<std::string> problems[kAtOnce];
    std::vector<std::thread> workers;
    for (int w = 0; w < kAtOnce; ++w) {
        // w is captured by value because the loop goes on changing it; what is captured by
        // reference outlives the join.
        workers.emplace_back([&, w] {
            const fs::path place = folder.Path() / ("slot" + std::to_string(w));
            const fs::path gallery = place / "gallery";
            const fs::path thumbnails = gallery / Paint::GalleryFolder::kThumbnailFolder;
            fs::create_directories(place);
            std::mt19937 random(2000 + w);  // seeded: the same spread of kill times every run
            std::uniform_int_distribution<int> pause(0, 400);
            for (int k = w; k < kKills; k += kAtOnce) {
                // With kAtOnce at 3, k % 3 equals w: worker 1 takes k = 1, 4, ... 52 and aims at
                // the picture write each time. The 54 kills thus split into 18 of each kind, and a
                // different kAtOnce would mix the kinds within a slot.
                const KillAt at = static_cast<KillAt>(k % 3);
                const auto before = Pictures(gallery);
                const pid_t pid = StartGame(place, content, script);
                // Bounds the wait to a minute, so a game that never writes cannot hang the test;
                // the kill then goes ahead anyway.
                const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
                auto waiting = [&] { return std::chrono::steady_clock::now() < giveUp; };
                if (at == KillAt::AnyMoment) {
                    // Waits for the first new picture, so that the random pause of 0 to 400 ms is
                    // measured from the keeping and not from the start of the program.
                    while (Pictures(gallery).size() <= before.size() && waiting()) {
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    }
                    std::this_thread::sleep_for(std::chrono::milliseconds(pause(random)));
                } else {
                    const fs::path& watched = at == KillAt::ThumbnailWrite ? thumbnails : gallery;
                    // Spins without sleeping, since a temporary file may exist for less time than
                    // the shortest sleep.
                    while (!WritingInto(watched) && waiting()) {
                    }
                }
                kill(pid, SIGKILL);
                int status = 0;
                // Returns once the process has ended, so nothing is still writing when the folders
                // are read below; it also reaps the child.
                waitpid(pid, &status, 0);
                ++kills;
                killedMidWrite += WritingInto(gallery) || WritingInto(thumbnails);

                const auto after = Pictures(gallery);
                // Pictures from before this kill must match byte for byte, which is stricter than
                // still being readable.
                for (const auto& [name, bytes] : before) {
                    const auto it = after.find(name);
                    if (it == after.end() || it->second != bytes) {
                        problems[w].push_back(name + " was lost or changed by a later kill");
                    }
                }
                for (const auto& [name, bytes] : after) {
                    // Older pictures were decoded in the round they first appeared, and the loop
                    // above has shown them unchanged or reported them.
                    if (before.count(name)) continue;
                    if (!ReadsWhole(gallery / name)) problems[w].push_back(name + " is damaged");
                    if (!ReadsWhole(thumbnails / name)) {
                        problems[w].push_back(name + " has no whole thumbnail");
                    }
                }
            }
        });
    }
    for (auto& t : workers) t.join();
    std::printf("kills: %d, of which in the middle of a write: %d\n", kills.load(),
                killedMidWrite.load());
    EXPECT_EQ(kills.load(), kKills);
    EXPECT_GT(killedMidWrite.load(), 0) << "no kill fell inside a write: the test tested nothing";
    // Failures are raised here on the main thread, after the workers have finished.
    for (const auto& list : problems) {
        for (const std::string& problem : list) ADD_FAILURE() << problem;
    }

    // The game listing the gallery again sees every picture and clears the leftovers.
    Paint::GalleryFolder gallery(folder.Path() / "slot0" / "gallery");
    eng::LogCapture log;
    // Listed before the folder is counted and searched, because the checks below look at what the
    // listing leaves behind.
    const std::vector<std::string> listed = gallery.List();
    EXPECT_EQ(listed.size(), Pictures(folder.Path() / "slot0" / "gallery").size());
    EXPECT_EQ(log.Warnings(), 0);
    // Recursive, so leftovers in the thumbnail folder are found too; slot 0 is where the kills
    // aimed at thumbnail writes.
    for (const auto& entry :
         fs::recursive_directory_iterator(folder.Path() / "slot0" / "gallery")) {
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
    }
}

}  // namespace
