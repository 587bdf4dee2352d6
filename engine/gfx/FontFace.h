#pragma once
// The font library under eng::Font: a font file's metrics, character map, 'kern' table and
// glyph outlines drawn to coverage masks. The desktop builds read it through FreeType
// (FontFaceFreeType.cpp), the web build, which has no FreeType, through stb_truetype
// (FontFaceStb.cpp); Font lays out text the same way on both.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/gfx/Font.h"

namespace eng {

class FontFace {
public:
    // Opens the font file in `bytes`, which must outlive the face. Null and why (in words
    // that follow "it ...", "cannot load font X: ") when the library cannot read it.
    static std::unique_ptr<FontFace> Open(std::span<const std::uint8_t> bytes, std::string& why);
    virtual ~FontFace() = default;

    int UnitsPerEm() const { return unitsPerEm_; }
    int Ascender() const { return ascender_; }    // font units above the baseline
    int Descender() const { return descender_; }  // font units, negative below it
    int LineSpacing() const { return lineSpacing_; }

    virtual int GlyphIndex(char32_t codepoint) const = 0;
    // The 'kern' table's pen movement between two glyphs, in font units (0 when none).
    virtual int KernTableUnits(int firstGlyph, int secondGlyph) const = 0;
    // Draws glyph.index at `pixelSize` (the em size) into glyph's mask, advance and placement.
    // Returns why it cannot be drawn, or "".
    virtual std::string DrawGlyph(int pixelSize, Font::Glyph& glyph) = 0;

protected:
    FontFace() = default;
    int unitsPerEm_ = 1, ascender_ = 0, descender_ = 0, lineSpacing_ = 0;
};

// The largest glyph mask drawn, per side, in em sizes: real glyphs stay within about one.
inline constexpr int kMaxGlyphEms = 8;

}  // namespace eng
