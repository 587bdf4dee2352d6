#pragma once
// Where the program's content folder (fonts, pictures, level files) lives. The program looks
// for it when it starts and sets it here; everything else names its files relative to it.
//
//   eng::SetContentRoot(*eng::FirstExistingFolder({fromCommandLine, besideTheProgram}));
//   eng::ContentPath("images/cat.svg");

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace eng {

// Sets the content folder. Until it is set, content paths are relative to the current folder.
void SetContentRoot(std::filesystem::path root);

// The content folder itself (empty until it is set).
const std::filesystem::path& ContentRoot();

// A file or folder inside the content folder, e.g. ContentPath("images/cat.svg").
std::filesystem::path ContentPath(std::string_view relative);

// The first of `candidates` that is an existing folder, in their order; none when no
// candidate is. Empty candidates are skipped.
std::optional<std::filesystem::path> FirstExistingFolder(
    const std::vector<std::filesystem::path>& candidates);

}  // namespace eng
