#pragma once
// Checks a font file before stb_truetype reads it. stb_truetype trusts every offset in the
// file: a truncated or scribbled-over file would make it read past the end of the buffer. So
// the tables it walks are checked against the file size first: the table directory, the
// glyph location table, the metrics and the character map.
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
