#include "engine/core/ContentPath.h"

#include <cstdlib>

#ifndef COLOURING_CONTENT_DIR
#define COLOURING_CONTENT_DIR "content"
#endif

namespace eng {

std::filesystem::path ContentRoot() {
    const char* override = std::getenv("COLOURING_CONTENT");
    if (override != nullptr && override[0] != '\0') return std::filesystem::path(override);
    return std::filesystem::path(COLOURING_CONTENT_DIR);
}

std::filesystem::path ContentPath(std::string_view relative) {
    return ContentRoot() / std::filesystem::path(relative);
}

}  // namespace eng
