// Plays tests/scripts/brush_painting.script through the game program, headless: from the menu
// into the first brush picture, a pencil stroke on the house wall and a pattern stroke across
// the sky, then reads back the canvas it saved.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/ContentPath.h"
#include "engine/gfx/Png.h"
#include "engine/gfx/Texture.h"

namespace {

struct RunResult {
    int exitCode = -1;
    std::string output;
};

RunResult RunScriptIn(const std::filesystem::path& folder, const std::filesystem::path& script) {
    const std::string command = "cd '" + folder.string() + "' && " + COLOURING_APP_PATH +
                                " --headless --script '" + script.string() + "' --prefs '" +
                                (folder / "prefs.txt").string() + "' 2>&1";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) {
        result.output.append(buffer.data(), n);
    }
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Opaque-ish canvas pixels in a box of canvas pixels (rows counted from the bottom).
int PaintedIn(const eng::Texture& canvas, int left, int bottom, int right, int top) {
    int painted = 0;
    for (int y = bottom; y <= top; ++y) {
        for (int x = left; x <= right; ++x) painted += canvas.GetPixel(x, y).a > 64;
    }
    return painted;
}

TEST(BrushPaintingScript, PaintsAPencilAndAPatternStrokeInsideTheirPieces) {
    const auto folder = std::filesystem::temp_directory_path() / "colouring-brush-script";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto script = eng::ContentRoot().parent_path() / "tests/scripts/brush_painting.script";

    const RunResult run = RunScriptIn(folder, script);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const char* shot :
         {"brush_0_start.png", "brush_1_pencil.png", "brush_2_wall.png", "brush_3_sky.png"}) {
        EXPECT_TRUE(std::filesystem::exists(folder / shot)) << shot;
    }
    const auto canvas = eng::ReadPng(folder / "brush_canvas.png");
    ASSERT_NE(canvas, nullptr);
    ASSERT_EQ(canvas->Width(), 1024);
    ASSERT_EQ(canvas->Height(), 1024);
    // The wall stroke runs from canvas pixel (292, 355) to (407, 248) at radius 8, the sky
    // stroke from (60, 657) to (203, 426) at radius 20; the rest of the canvas stays clear.
    const int wall = PaintedIn(*canvas, 270, 230, 430, 375);
    const int sky = PaintedIn(*canvas, 30, 396, 240, 690);
    EXPECT_GT(wall, 500);
    EXPECT_GT(sky, 2000);
    EXPECT_EQ(PaintedIn(*canvas, 0, 0, 1023, 1023), wall + sky) << "nothing painted elsewhere";
    std::filesystem::remove_all(folder);
}

}  // namespace
