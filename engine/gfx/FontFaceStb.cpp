// The font library of the web build, which has no FreeType: stb_truetype. The font file has
// passed CheckFontFile before it gets here, and the web build reads only the game's own font.

#include <algorithm>
#include <cmath>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

#include "engine/gfx/FontFace.h"

namespace eng {

namespace {

class StbFace final : public FontFace {
public:
    std::string Open(std::span<const std::uint8_t> bytes) {
        const int offset = stbtt_GetFontOffsetForIndex(bytes.data(), 0);
        if (offset < 0 || !stbtt_InitFont(&info_, bytes.data(), offset)) {
            return "it cannot be read by the font library";
        }
        // The em size lives in the 'head' table, 18 bytes in, big-endian.
        const std::uint8_t* head = bytes.data() + info_.head;
        unitsPerEm_ = (head[18] << 8) | head[19];
        if (unitsPerEm_ == 0) return "it has no outlines";
        int lineGap = 0;
        stbtt_GetFontVMetrics(&info_, &ascender_, &descender_, &lineGap);
        lineSpacing_ = ascender_ - descender_ + lineGap;
        return {};
    }

    int GlyphIndex(char32_t codepoint) const override {
        return stbtt_FindGlyphIndex(&info_, static_cast<int>(codepoint));
    }

    int KernTableUnits(int first, int second) const override {
        // Only the 'kern' table: Font reads the GPOS pairs itself.
        return info_.kern ? stbtt__GetGlyphKernInfoAdvance(&info_, first, second) : 0;
    }

    std::string DrawGlyph(int pixelSize, Font::Glyph& g) override {
        const float scale = stbtt_ScaleForMappingEmToPixels(&info_, float(pixelSize));
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&info_, g.index, &advance, &bearing);
        g.advance = advance * scale;
        if (!(std::abs(g.advance) <= float(kMaxGlyphEms) * pixelSize)) {
            g.advance = 0;
            return "its advance is far larger than its font size";
        }
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // rows counted down from the baseline
        stbtt_GetGlyphBitmapBox(&info_, g.index, scale, scale, &x0, &y0, &x1, &y1);
        const int limit = kMaxGlyphEms * pixelSize;
        if (x1 - x0 > limit || y1 - y0 > limit || x0 < -limit || x1 > limit || y0 < -limit ||
            y1 > limit) {
            return "its outline is far larger than its font size";
        }
        if (x1 <= x0 || y1 <= y0) return {};
        const int w = x1 - x0, h = y1 - y0;
        std::vector<std::uint8_t> topDown(static_cast<size_t>(w) * h);
        stbtt_MakeGlyphBitmap(&info_, topDown.data(), w, h, w, scale, scale, g.index);
        g.width = w;
        g.height = h;
        g.left = x0;
        g.bottom = -y1;
        g.coverage.resize(topDown.size());
        for (int row = 0; row < h; ++row) {
            std::copy_n(topDown.begin() + static_cast<std::ptrdiff_t>(row) * w, w,
                        g.coverage.begin() + static_cast<std::ptrdiff_t>(h - 1 - row) * w);
        }
        return {};
    }

private:
    stbtt_fontinfo info_{};
};

}  // namespace

std::unique_ptr<FontFace> FontFace::Open(std::span<const std::uint8_t> bytes, std::string& why) {
    auto face = std::make_unique<StbFace>();
    why = face->Open(bytes);
    if (!why.empty()) return nullptr;
    return face;
}

}  // namespace eng
