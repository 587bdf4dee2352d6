#pragma once
// Where the game's content folder (fonts, pictures) lives. The build records its absolute
// path; the environment variable COLOURING_CONTENT points the game at another copy, which is
// how an installed or packaged game finds its files.

#include <filesystem>
#include <string_view>

namespace eng {

// The content folder itself.
std::filesystem::path ContentRoot();

// A file or folder inside the content folder, e.g. ContentPath("fonts/Andika-Bold.ttf").
std::filesystem::path ContentPath(std::string_view relative);

}  // namespace eng
