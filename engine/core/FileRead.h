#pragma once
// Reading a whole file the game was given (preferences, scripts, pictures, fonts, level
// files) with a size limit. Only regular files are read: a device (/dev/zero), a FIFO or a
// folder is refused without waiting on it, and a file longer than the limit is refused
// before its bytes are held, so a hostile path never takes the machine's memory.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace eng {

// The file's bytes, or nothing with `why` set to a reason fit for a message ("it is not a
// regular file", "it is larger than 1048576 bytes", ...). The caller names the file.
std::optional<std::string> ReadFileLimited(const std::filesystem::path& file, std::size_t maxBytes,
                                           std::string* why);

}  // namespace eng
