#pragma once
// Writing a whole file so that it is never seen half-written: the bytes go to a hidden
// temporary file beside the target (".<name>.tmp"), are flushed to the disk, and the
// temporary file is renamed over the target; the folder is flushed too, so the new name
// survives a power cut. A write cut short (a kill, a full disk) leaves the old target, or
// none, and at most the temporary file, which the next write of that target replaces.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace eng {

// The temporary file a write of `target` goes through.
std::filesystem::path AtomicTempFile(const std::filesystem::path& target);

// Returns "" when the file is in place, else what went wrong, fit for a message ("the
// temporary file cannot be made: Permission denied", "it cannot be written: No space left
// on device", ...). The caller names the file. Nothing is left behind on failure.
std::string WriteFileAtomically(const std::filesystem::path& target,
                                std::span<const std::uint8_t> bytes);

}  // namespace eng
