// A file written atomically is either wholly the new bytes or still the old ones: a write
// the disk or the folder refuses leaves the old file and no temporary file behind.

#include "engine/core/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/RefusedWrites.h"
#include "tests/support/TempFolder.h"

namespace eng {
namespace {

// Opened as binary so that the bytes come back untranslated. A file that cannot be opened reads as
// an empty string, which matches neither "old" nor the fresh text.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// A view, not a copy: the string has to outlive the span, so the tests pass a named local and not
// a temporary.
std::span<const std::uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(AtomicFile, PutsTheWholeFileInPlaceOverTheOldOneAndATemporaryFileLeftBefore) {
    testsupport::TempFolder folder;
    const auto target = folder.Path() / "picture.png";
    const std::string old = "old", fresh(100'000, 'n');
    folder.Write("picture.png", old);
    // This sits at the very name the write uses for its own temporary file, as the next check pins
    // down, so a stale one must not stop the write.
    folder.Write(".picture.png.tmp", "left by a write cut short");
    EXPECT_EQ(AtomicTempFile(target), folder.Path() / ".picture.png.tmp");
    EXPECT_EQ(WriteFileAtomically(target, Bytes(fresh)), "");
    EXPECT_EQ(ReadAll(target), fresh);
    EXPECT_FALSE(std::filesystem::exists(AtomicTempFile(target)));
}

TEST(AtomicFile, ARefusedWriteLeavesTheOldFileAndNothingElse) {
    struct Case {
        const char* what;
        bool diskFull;       // else the folder is read-only
        const char* reason;  // a part of the message
    };
    const Case cases[] = {
        {"a full disk", true, "cannot be written"},
        {"a read-only folder", false, "temporary file cannot be made"},
    };
    for (const Case& c : cases) {
        testsupport::TempFolder folder;
        const auto target = folder.Path() / "picture.png";
        folder.Write("picture.png", "old");
        // Sixteen times the 4096 given to DiskFullAfter below, so that the refusal comes with part
        // of the bytes still to go.
        const std::string fresh(64 * 1024, 'n');
        std::string why;
        {
            // The conditions hold only inside this block. They are undone in reverse order before
            // the checks, so reading and listing the folder run under normal conditions.
            testsupport::WithoutFileOverride notRoot;
            if (c.diskFull) {
                testsupport::DiskFullAfter full(4096);
                why = WriteFileAtomically(target, Bytes(fresh));
            } else {
                testsupport::ReadOnlyFolder readOnly(folder.Path());
                why = WriteFileAtomically(target, Bytes(fresh));
            }
        }
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
        EXPECT_EQ(ReadAll(target), "old") << c.what;
        // The whole folder is listed, so a leftover is caught whatever its name. With one name
        // expected, the unspecified order of the listing does not matter.
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            names.push_back(entry.path().filename().string());
        }
        EXPECT_EQ(names, std::vector<std::string>{"picture.png"}) << c.what;
    }
}

}  // namespace
}  // namespace eng
