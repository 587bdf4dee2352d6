/*
 * Walks the text line by line and returns a copy of the first trimmed line that counts, so the
 * result does not depend on the text's lifetime.
 */
#include "engine/core/NamedPath.h"

namespace eng {

namespace {

std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    return s;
}

}  // namespace

std::optional<std::string> FirstNamedPath(std::string_view text) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = Trim(text.substr(start, end - start));
        start = end + 1;
        // Tested after trimming, so an indented '#' also starts a comment.
        if (line.empty() || line[0] == '#') continue;
        return std::string(line);
    }
    return std::nullopt;
}

}  // namespace eng
