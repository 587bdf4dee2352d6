#pragma once
// A content folder with one small picture for every activity, so that a test that starts the
// game many times spends its time on what it tests, not on rasterising the real pictures.

#include <filesystem>
#include <string>

#include "tests/support/TempFolder.h"

namespace testsupport {

inline std::filesystem::path SmallContent(const TempFolder& folder) {
    const auto root = folder.Path() / "content";
    folder.Write("content/pictures/two.svg", R"(<svg viewBox="0 0 1024 1024"><g id="regions">
        <rect id="left" fill="#e5242e" x="0" y="0" width="512" height="1024"/>
        <rect id="right" fill="#1e56cc" x="512" y="0" width="512" height="1024"/></g>
        <g id="outline" fill="none" stroke="#1d1d1d" stroke-width="8"><path d="M512 0 512 1024"/></g></svg>)");
    for (const char* levels :
         {"Select_Lvl_prefeb", "ColorPaint_Lvl_Prefeb", "Number_Lvl_prefeb/Solved"}) {
        folder.Write(
            std::string("content/resources/Prefebs/Lvl_Prefebs/") + levels + "/01_two.level",
            "pictures/two.svg\n");
    }
    std::filesystem::create_directories(root / "fonts");
    std::filesystem::create_symlink(COLOURING_SOURCE_DIR "/content/fonts/Andika-Bold.ttf",
                                    root / "fonts" / "Andika-Bold.ttf");
    return root;
}

}  // namespace testsupport
