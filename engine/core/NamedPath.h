#pragma once
// Files that name another file by its path, one path on the first line that says anything:
// blank lines and lines starting with '#' are skipped, spaces and tabs around the path are
// dropped, and a line ending "\r\n" counts as one ending "\n".

#include <optional>
#include <string>
#include <string_view>

namespace eng {

// The path the text names, or nothing when every line is blank or a comment.
std::optional<std::string> FirstNamedPath(std::string_view text);

}  // namespace eng
