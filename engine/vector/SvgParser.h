#pragma once
// Reads picture files: the subset of SVG described in content/README.md ("Picture files").
//
//   eng::SvgParser parser;
//   std::optional<eng::SvgDocument> doc = parser.Load(eng::ContentPath("pictures/cat.svg"));
//   if (!doc) return;  // parser.Error() says why; it was also logged
//   for (const eng::SvgShape& shape : doc->shapes) { ... shape.subpaths ... }
//
// A damaged file gives nullopt and one error naming the file and line. Elements and
// attributes outside the subset are skipped with one warning per kind.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/vector/SvgDocument.h"

namespace eng {

struct SvgParseOptions {
    // Largest distance between a curve and its flattened chords, in document units.
    float tolerance = 0.1f;
    // Bounds on work, so that a hostile or broken file is refused instead of running away.
    std::size_t maxBytes = 32u << 20;
    std::size_t maxElements = 100000;
    std::size_t maxPoints = 4000000;
    int maxDepth = 200;
    double maxDocumentSize = 1e6;  // largest viewBox or width/height
    // Whether a failed Parse or Load logs its error; a caller that reports failures itself
    // (with more of them) turns it off and reads Error().
    bool logErrors = true;
};

class SvgParser {
public:
    explicit SvgParser(SvgParseOptions options = {}) : options_(options) {}

    // `fileName` only names the source in messages.
    std::optional<SvgDocument> Parse(std::string_view text, std::string_view fileName);
    std::optional<SvgDocument> Load(const std::filesystem::path& path);

    // Why the last Parse or Load failed ("" after a success).
    const std::string& Error() const { return error_; }

private:
    SvgParseOptions options_;
    std::string error_;
};

}  // namespace eng
