/*
 * Checks that CheckFontFile answers a whole font with an empty string and a damaged one with the
 * reason it was refused. The damaged files are either built byte by byte from a bare header or cut
 * from the game's own font, so each stops at a different check.
 */
#include "engine/gfx/FontFileCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> GameFontBytes() {
    std::ifstream in(std::filesystem::path(COLOURING_SOURCE_DIR) / "content/fonts/Andika-Bold.ttf",
                     std::ios::binary);
    // A file that cannot be opened gives an empty vector here, which is why both tests assert the
    // size before using the bytes.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A font header of `tables` directory entries, all zero past the version.
std::vector<std::uint8_t> Header(std::uint32_t version, int tables) {
    std::vector<std::uint8_t> bytes(12 + 16 * tables, 0);
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(version >> (24 - 8 * i));
    // The count is a big-endian 16-bit number at bytes 4 and 5; only its low byte is set, so
    // `tables` must stay below 256.
    bytes[5] = static_cast<std::uint8_t>(tables);
    return bytes;
}

TEST(FontFileCheck, TheGameFontPasses) {
    const std::vector<std::uint8_t> font = GameFontBytes();
    ASSERT_GT(font.size(), 1000u);
    EXPECT_EQ(eng::CheckFontFile(font), "");
}

TEST(FontFileCheck, DamagedFilesAreToldApart) {
    const std::vector<std::uint8_t> font = GameFontBytes();
    ASSERT_GT(font.size(), 1000u);
    // A directory entry whose table runs past the end of the file.
    std::vector<std::uint8_t> pastTheEnd = Header(0x00010000, 1);
    pastTheEnd[12 + 15] = 200;  // length 200 of a 28-byte file
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::string why;
    };
    // Forty bytes hold the 12-byte header, one whole 16-byte entry and 12 bytes of the next.
    const std::vector<Case> cases = {
        {"empty", {}, "it is too short to be a font"},
        {"a collection", Header(0x74746366, 0), "font collections (.ttc) are not supported"},
        {"not a font", Header(0x89504E47, 0), "it is not a TrueType font"},
        {"the directory cut short",
         {font.begin(), font.begin() + 40},
         "its table directory is cut short"},
        {"a table past the end", pastTheEnd, "a table lies beyond the end of the file"},
        {"no tables", Header(0x00010000, 0), "a table every font needs is missing"},
        {"cut in half",
         {font.begin(), font.begin() + font.size() / 2},
         "a table lies beyond the end of the file"},
    };
    for (const Case& c : cases) EXPECT_EQ(eng::CheckFontFile(c.bytes), c.why) << c.what;
}

}  // namespace
