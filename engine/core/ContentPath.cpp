/*
 * Holds one process-wide content root and joins relative names onto it. The root is a
 * function-local static, so it is built on first use.
 */
#include "engine/core/ContentPath.h"

#include <system_error>
#include <utility>

namespace eng {
namespace {

std::filesystem::path& Root() {
    static std::filesystem::path root;
    return root;
}

}  // namespace

void SetContentRoot(std::filesystem::path root) { Root() = std::move(root); }

const std::filesystem::path& ContentRoot() { return Root(); }

std::filesystem::path ContentPath(std::string_view relative) {
    return Root() / std::filesystem::path(relative);
}

std::optional<std::filesystem::path> FirstExistingFolder(
    const std::vector<std::filesystem::path>& candidates) {
    for (const std::filesystem::path& candidate : candidates) {
        // With an error code, a candidate that cannot be examined counts as no folder instead of
        // throwing.
        std::error_code ec;
        if (!candidate.empty() && std::filesystem::is_directory(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

}  // namespace eng
