#include "engine/core/FileRead.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/stat.h>

#include "tests/support/TempFolder.h"

namespace {

TEST(FileRead, ReadsARegularFileUpToItsLimit) {
    testsupport::TempFolder folder;
    const auto file = folder.Write("a.txt", "twelve bytes");
    std::string why;
    EXPECT_EQ(eng::ReadFileLimited(file, 12, &why), std::optional<std::string>("twelve bytes"));
    EXPECT_EQ(eng::ReadFileLimited(folder.Write("empty", ""), 0, &why),
              std::optional<std::string>(""));
    EXPECT_FALSE(eng::ReadFileLimited(file, 11, &why));
    EXPECT_EQ(why, "it is larger than 11 bytes");
}

// A file far larger than the limit (sparse, so the test costs no disk) is refused before its
// bytes are held.
TEST(FileRead, AHugeFileIsRefusedWithoutReadingIt) {
    testsupport::TempFolder folder;
    const auto file = folder.Write("huge", "");
    std::filesystem::resize_file(file, 8ull << 30);
    std::string why;
    EXPECT_FALSE(eng::ReadFileLimited(file, 1 << 20, &why));
    EXPECT_EQ(why, "it is larger than 1048576 bytes");
}

// What is not a regular file is refused at once: a device that never ends, one that is always
// empty, a FIFO with no writer (which would block a plain open) and a folder.
TEST(FileRead, WhatIsNotARegularFileIsRefusedWithoutWaiting) {
    testsupport::TempFolder folder;
    const auto fifo = folder.Path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::filesystem::path& path :
         {std::filesystem::path("/dev/zero"), std::filesystem::path("/dev/null"), fifo,
          folder.Path()}) {
        std::string why;
        EXPECT_FALSE(eng::ReadFileLimited(path, 1 << 20, &why)) << path;
        EXPECT_EQ(why, "it is not a regular file") << path;
    }
    std::string why;
    EXPECT_FALSE(eng::ReadFileLimited(folder.Path() / "missing", 100, &why));
    EXPECT_EQ(why, "it does not exist");
}

}  // namespace
