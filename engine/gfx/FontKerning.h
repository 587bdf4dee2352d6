#pragma once
// The pair kerning of an OpenType font's GPOS table (pair adjustment lookups whose first value
// moves the pen only), read with every offset checked against the table: a damaged table
// gives no kerning, never a read outside the file.

#include <cstdint>
#include <span>

namespace eng {

class FontKerning {
public:
    // `font` is the whole font file and must outlive this reader.
    explicit FontKerning(std::span<const std::uint8_t> font);

    // Extra pen movement between the two glyphs, in font units (0 when the font says none).
    int Advance(int firstGlyph, int secondGlyph) const;

private:
    std::span<const std::uint8_t> gpos_;  // empty when the font has no usable GPOS table
};

}  // namespace eng
