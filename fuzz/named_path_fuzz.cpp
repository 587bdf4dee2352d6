// Feeds arbitrary bytes to the reader of files that name another file (the level files).

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/NamedPath.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto path = eng::FirstNamedPath(text);
    // What is named is always a piece of the text, never empty and never a comment.
    if (path &&
        (path->empty() || (*path)[0] == '#' || text.find(*path) == std::string_view::npos)) {
        __builtin_trap();
    }
    return 0;
}
