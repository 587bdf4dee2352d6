/*
 * Checks that content paths are built under the root that was set, and that a root is picked as
 * the first candidate that is an existing folder. The root outlives a single test, so the fixture
 * remembers it on construction and puts it back at the end.
 */
#include "engine/core/ContentPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

class ContentPathTest : public ::testing::Test {
protected:
    ContentPathTest() : before_(eng::ContentRoot()) {
        fs::create_directories(folder_.Path() / "first");
        fs::create_directories(folder_.Path() / "second");
        folder_.Write("a-file", "not a folder");
    }
    // The body runs before the members are destroyed, so the root stops pointing into folder_
    // before that goes.
    ~ContentPathTest() override { eng::SetContentRoot(before_); }
    fs::path In(const char* name) const { return folder_.Path() / name; }

    testsupport::TempFolder folder_;
    fs::path before_;
};

TEST_F(ContentPathTest, PathsAreInsideTheRootThatWasSet) {
    eng::SetContentRoot(In("first"));
    EXPECT_EQ(eng::ContentRoot(), In("first"));
    EXPECT_EQ(eng::ContentPath("images/cat.svg"), In("first") / "images" / "cat.svg");
}

TEST_F(ContentPathTest, TheFirstExistingFolderIsChosenInOrder) {
    struct Case {
        std::vector<fs::path> candidates;
        std::optional<fs::path> found;
    };
    // In the third case an empty path and a plain file are both passed over, so "first" wins from
    // last place.
    const std::vector<Case> cases = {
        {{In("first"), In("second")}, In("first")},
        {{In("missing"), In("second"), In("first")}, In("second")},
        {{fs::path(), In("a-file"), In("first")}, In("first")},
        {{In("missing"), In("a-file")}, std::nullopt},
        {{fs::path()}, std::nullopt},
        {{}, std::nullopt},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(eng::FirstExistingFolder(cases[i].candidates), cases[i].found) << "case " << i;
    }
}

}  // namespace
