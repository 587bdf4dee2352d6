/*
 * Checks that loading a folder hands each file to the importer registered for it, returns the
 * templates in name order without the failed ones, and reuses the results on a second load.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "tests/support/TempFolder.h"

namespace eng {
namespace {

TEST(Resources, LoadsEveryReadableFileInNameOrderOnce) {
    testsupport::TempFolder temp;
    const auto& root = temp.Path();
    const auto folder = root / "Prefebs/Lvl_Prefebs/Select_Lvl_prefeb";
    std::filesystem::create_directories(folder / "nested");
    // Written out of order on purpose of the check: names sort by byte, so the capital B comes
    // before the small a.
    for (const char* name : {"b_house.svg", "a_fish.svg", "c_broken.svg", "B_upper.svg"}) {
        std::ofstream(folder / name) << name;
    }
    int imports = 0;
    Resources resources(root);
    resources.RegisterImporter(
        "Prefebs/Lvl_Prefebs/Select_Lvl_prefeb",
        [&](const std::filesystem::path& file) -> ObjectTemplatePtr {
            // Counts the broken file too. Four calls after two loads mean that the failure is
            // remembered like a success, and that the nested folder was never handed over.
            ++imports;
            if (file.filename() == "c_broken.svg") {
                Log::Error("picture " + file.string() + " is damaged");
                return nullptr;
            }
            return std::make_shared<ObjectTemplate>(ObjectTemplate{file.stem().string(), {}});
        });
    // Set up before the first load, so that the single message about the broken file covers both
    // loads.
    LogCapture capture;
    auto names = [&] {
        std::vector<std::string> out;
        for (const auto& t : resources.LoadAll("Prefebs/Lvl_Prefebs/Select_Lvl_prefeb")) {
            out.push_back(t->name);
        }
        return out;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"B_upper", "a_fish", "b_house"}));
    EXPECT_EQ(names(), (std::vector<std::string>{"B_upper", "a_fish", "b_house"}));
    EXPECT_EQ(imports, 4) << "a second load uses what the first made";
    EXPECT_EQ(capture.Count("c_broken.svg"), 1);

    EXPECT_TRUE(resources.LoadAll("Prefebs/Nowhere").empty());
    EXPECT_TRUE(capture.Contains("Prefebs/Nowhere"));
}

}  // namespace
}  // namespace eng
