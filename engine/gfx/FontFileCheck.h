#pragma once
// Checks a font file before it is used. FreeType reads damaged files safely; these checks
// only turn the common kinds of damage (a truncated or scribbled-over file) into one clear
// message at load time, instead of glyphs that go missing later: the table directory, the
// glyph location table, the metrics and the character map are checked against the file size.
//
//   if (std::string why = CheckFontFile(bytes); !why.empty()) Log::Error(name + ": " + why);

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// Why the bytes are not a usable font, in words that follow "cannot load font ...: ", or
// nothing when they are.
std::string CheckFontFile(const std::vector<std::uint8_t>& bytes);

}  // namespace eng
