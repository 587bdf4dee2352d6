#pragma once
// A TrueType font: glyphs rasterised to 8-bit coverage masks (cached per codepoint and pixel
// size), text measured and rendered into textures for labels. The pixel size is the em
// size, as a font size in a text label is; a line is taller than that (ascent + descent).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/Texture.h"
#include "engine/math/Colour.h"

namespace eng {

struct TextMetrics {
    int width = 0;   // pixels, the widest line including the ink of its glyphs
    int height = 0;  // pixels, top of the first line to the bottom of the last
    int ascent = 0;  // pixels from the top down to the first line's baseline
    bool operator==(const TextMetrics&) const = default;
};

enum class TextAlign { Left, Center, Right };

class Font {
public:
    // One rasterised glyph. The mask's rows run bottom-up like a texture's.
    struct Glyph {
        int width = 0, height = 0;  // size of the coverage mask
        int left = 0;               // from the pen position to the mask's left column
        int bottom = 0;             // from the baseline up to the mask's bottom row
        float advance = 0;          // pen movement after this glyph, in pixels
        int index = 0;              // the font's glyph number, used for kerning
        std::vector<std::uint8_t> coverage;
    };

    static constexpr int kMinPixelSize = 1;
    static constexpr int kMaxPixelSize = 512;
    static constexpr std::size_t kMaxFileBytes = 64u << 20;  // far above any real font
    // The largest text drawn into one texture (64 MB of pixels); a larger one is left out.
    static constexpr std::uint64_t kMaxTextPixels = 16u << 20;

    // Reads a .ttf file (through FreeType, which is safe on damaged files). A missing or
    // damaged file gives null and one error naming it; a glyph found damaged later is drawn
    // empty, with one warning per font.
    static std::shared_ptr<Font> Load(const std::filesystem::path& path);
    // The same from bytes in memory; `name` is what messages call them.
    static std::shared_ptr<Font> FromBytes(std::vector<std::uint8_t> bytes, std::string name);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Name() const { return name_; }

    // Pixel sizes outside kMinPixelSize..kMaxPixelSize are clamped, with a warning.
    const Glyph& GetGlyph(char32_t codepoint, int pixelSize) const;
    int LineHeight(int pixelSize) const;

    // UTF-8 text; '\n' starts a new line. Pairs of letters are kerned as the font says.
    TextMetrics Measure(std::string_view text, int pixelSize) const;

    // Straight-alpha RGBA: every pixel has the colour's r, g, b, and alpha = colour alpha x
    // glyph coverage. Rows bottom-up. Empty text gives a 1-pixel-wide transparent texture one
    // line high, so a label never has a zero-sized sprite.
    TexturePtr RenderText(std::string_view text, int pixelSize, Colour32 colour,
                          TextAlign align = TextAlign::Left) const;

    size_t CachedGlyphCount() const;

private:
    struct Impl;
    struct Layout;

    Font(std::unique_ptr<Impl> impl, std::string name);
    int CheckedSize(int pixelSize) const;
    Layout LayOut(std::string_view text, int pixelSize, TextAlign align) const;

    std::unique_ptr<Impl> impl_;
    std::string name_;
};

using FontPtr = std::shared_ptr<Font>;

}  // namespace eng
