// A long, random but reproducible play session: taps, drags, held presses, keys and scene
// changes across every activity, played by the real program. Whatever each scene shows, the
// run must end cleanly: exit code 0, every step played, no error and no sanitizer report.
//
// The steps come from a seeded generator; a failure names the seed, and
//   COLOURING_SOAK_SEED=<seed> ctest -R Soak
// plays the same session again.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include "tests/support/GameRun.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int kWidth = 640, kHeight = 360;
constexpr int kSteps = 10000;

struct Session {
    std::string script;
    int steps = 0;
    int sceneChanges = 0;
    std::set<int> scenes;
};

// `steps` script lines from the seed. Back-key presses come in pairs with only frames between
// them: a single press in the menu opens "Stop playing?", and a random tap on its Stop button
// would end the session early.
Session MakeSession(unsigned seed, int steps) {
    std::mt19937 random(seed);
    auto uniform = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    auto x = [&] { return uniform(0, kWidth - 1); };
    auto y = [&] { return uniform(0, kHeight - 1); };
    Session s;
    std::ostringstream out;
    auto line = [&](const std::string& text) {
        out << text << '\n';
        ++s.steps;
    };
    // Every scene once at the start, in a seeded order, then at random.
    std::vector<int> firstScenes = {0, 1, 2, 3, 4, 5};
    std::shuffle(firstScenes.begin(), firstScenes.end(), random);
    int stepsToNextScene = 0;
    while (s.steps < steps) {
        if (stepsToNextScene-- <= 0) {
            const int scene = firstScenes.empty() ? uniform(0, 5) : firstScenes.back();
            if (!firstScenes.empty()) firstScenes.pop_back();
            s.scenes.insert(scene);
            ++s.sceneChanges;
            line("scene " + std::to_string(scene));
            line("expect scene " + std::to_string(scene));
            stepsToNextScene = uniform(20, 120);
            continue;
        }
        const int kind = uniform(0, 99);
        if (kind < 38) {
            line("tap " + std::to_string(x()) + " " + std::to_string(y()));
        } else if (kind < 58) {
            line("drag " + std::to_string(x()) + " " + std::to_string(y()) + " " +
                 std::to_string(x()) + " " + std::to_string(y()) + " " +
                 std::to_string(uniform(1, 8)));
        } else if (kind < 68) {
            line("down " + std::to_string(x()) + " " + std::to_string(y()));
            for (int m = uniform(1, 3); m > 0; --m) {
                line("move " + std::to_string(x()) + " " + std::to_string(y()));
            }
            line("up " + std::to_string(x()) + " " + std::to_string(y()));
        } else if (kind < 75) {
            line("key 27");
            line("frames " + std::to_string(uniform(0, 3)));
            line("key 27");
        } else if (kind < 82) {
            static const int keys[] = {8, 9, 13, 32, 'a', 'z', '0', 127, 1 << 20, 1 << 30};
            line("key " + std::to_string(keys[uniform(0, 9)]));
        } else {
            line("frames " + std::to_string(uniform(1, 6)));
        }
    }
    out << "log soak: every step played\n";
    s.script = out.str();
    return s;
}

unsigned SoakSeed() {
    const char* given = std::getenv("COLOURING_SOAK_SEED");
    return given && *given ? static_cast<unsigned>(std::strtoul(given, nullptr, 10)) : 20261226u;
}

TEST(Soak, TenThousandRandomStepsAcrossEveryActivityEndCleanly) {
    const unsigned seed = SoakSeed();
    const Session session = MakeSession(seed, kSteps);
    ASSERT_GE(session.steps, kSteps);
    ASSERT_EQ(session.scenes, (std::set<int>{0, 1, 2, 3, 4, 5}));

    testsupport::TempFolder folder;
    std::ofstream(folder.Path() / "soak.script") << session.script;
    const int code = testsupport::RunGameIn(folder.Path(), "--size " + std::to_string(kWidth) +
                                                               "x" + std::to_string(kHeight) +
                                                               " --script soak.script");
    std::ifstream logFile(folder.Path() / "log.txt");
    const std::string log((std::istreambuf_iterator<char>(logFile)), {});
    const std::string replay = "seed " + std::to_string(seed) +
                               " (COLOURING_SOAK_SEED=" + std::to_string(seed) + " replays it)";

    EXPECT_EQ(code, 0) << replay << "\n" << log.substr(log.size() > 4000 ? log.size() - 4000 : 0);
    EXPECT_NE(log.find("soak: every step played"), std::string::npos) << replay;
    for (const char* bad : {"error:", "runtime error", "AddressSanitizer", "LeakSanitizer"}) {
        const auto at = log.find(bad);
        EXPECT_EQ(at, std::string::npos)
            << replay << ": the log says " << log.substr(at == std::string::npos ? 0 : at, 300);
    }
    // The preferences the session left are whole lines of key=number.
    std::ifstream prefs(folder.Path() / "prefs.txt");
    for (std::string entry; std::getline(prefs, entry);) {
        EXPECT_NE(entry.find('='), std::string::npos) << replay << ": " << entry;
    }
    const auto ran = log.find("headless: ran ");
    std::printf("soak: %d steps (%d scene changes), seed %u; %s\n", session.steps,
                session.sceneChanges, seed,
                ran == std::string::npos ? "" : log.substr(ran, log.find('\n', ran) - ran).c_str());
}

}  // namespace
