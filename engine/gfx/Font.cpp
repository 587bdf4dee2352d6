/*
 * Loads fonts, lays out text and draws it into textures. FromBytes has the raw bytes checked
 * before the font library opens them, and makes a Font only if both steps succeed. Measure and
 * RenderText both go through LayOut, so they agree on line breaks, kerning and rounding. LayOut
 * takes its glyphs from GetGlyph, which fills a cache that is never emptied. Const methods change
 * that cache and the face with no lock, so calls on one font have to be kept to one thread at a
 * time.
 */
#include "engine/gfx/Font.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "engine/gfx/FontFace.h"
#include "engine/gfx/FontFileCheck.h"
#include "engine/gfx/FontKerning.h"
#include "engine/gfx/Utf8.h"

namespace eng {

struct Font::Impl {
    // Declared before face and kerning, so it is destroyed after them.
    std::vector<std::uint8_t> bytes;  // the font library and the kerning reader read them in place
    std::unique_ptr<FontFace> face;
    std::optional<FontKerning> kerning;
    int ascent = 0, descent = 0, lineGap = 0;  // font units
    int unitsPerEm = 1;
    mutable bool glyphFailureLogged = false;
    // A Layout points at glyphs in here. The map's elements stay in place when it grows, so those
    // pointers hold as long as nothing is erased.
    mutable std::unordered_map<std::uint64_t, Glyph> cache;

    // Why the font library cannot open the bytes, or "".
    std::string Open() {
        std::string why;
        face = FontFace::Open(std::span<const std::uint8_t>(bytes), why);
        if (!face) return why;
        unitsPerEm = face->UnitsPerEm();
        ascent = face->Ascender();
        descent = face->Descender();
        // LineSpacing runs from baseline to baseline, so the gap is what ascent and descent leave
        // of it: 1900, -500 and 2500 give 100. A spacing smaller than the two counts as no gap.
        lineGap = std::max(0, face->LineSpacing() - (ascent - descent));
        const int lineLimit = kMaxGlyphEms * unitsPerEm;
        if (ascent - descent <= 0 || ascent > lineLimit || -descent > lineLimit ||
            lineGap > lineLimit) {
            return "its line metrics are damaged";
        }
        kerning.emplace(std::span<const std::uint8_t>(bytes));
        return {};
    }

    float Scale(int pixelSize) const { return static_cast<float>(pixelSize) / unitsPerEm; }
    int Ascent(int pixelSize) const {
        return static_cast<int>(std::ceil(ascent * Scale(pixelSize)));
    }
    // descent is negative below the baseline, so it is negated before rounding up: -500 units at
    // 32 pixels and 2048 units per em are 7.8, giving 8.
    int Descent(int pixelSize) const {
        return static_cast<int>(std::ceil(-descent * Scale(pixelSize)));
    }
    int Kerning(int first, int second) const {
        int units = kerning ? kerning->Advance(first, second) : 0;
        units += face->KernTableUnits(first, second);
        // A damaged table may ask for any amount; no real pair moves the pen by an em.
        const int limit = kMaxGlyphEms * unitsPerEm;
        return std::clamp(units, -limit, limit);
    }
};

// Where every glyph of a text goes, in pixels, with rows counted top-down from the text's top.
struct Font::Layout {
    struct Placed {
        const Glyph* glyph;
        int x;    // left column of the mask
        int top;  // top row of the mask, counted down from the text's top
    };
    std::vector<Placed> glyphs;
    TextMetrics metrics;
};

Font::Font(std::unique_ptr<Impl> impl, std::string name)
    : impl_(std::move(impl)), name_(std::move(name)) {}

Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::filesystem::path& path) {
    std::string why;
    std::optional<std::string> text = ReadFileLimited(path, kMaxFileBytes, &why);
    if (!text) {
        Log::Error("cannot load font '" + path.string() + "': " + why);
        return nullptr;
    }
    return FromBytes(std::vector<std::uint8_t>(text->begin(), text->end()), path.string());
}

std::shared_ptr<Font> Font::FromBytes(std::vector<std::uint8_t> bytes, std::string name) {
    std::string why = CheckFontFile(bytes);
    auto impl = std::make_unique<Impl>();
    // The bytes must be in their final place before Open, because the face and the kerning reader
    // keep looking at this vector.
    impl->bytes = std::move(bytes);
    if (why.empty()) why = impl->Open();
    if (!why.empty()) {
        Log::Error("cannot load font '" + name + "': " + why + "; text in it is not drawn");
        return nullptr;
    }
    // make_shared cannot reach the private constructor.
    return std::shared_ptr<Font>(new Font(std::move(impl), std::move(name)));
}

int Font::CheckedSize(int pixelSize) const {
    if (pixelSize >= kMinPixelSize && pixelSize <= kMaxPixelSize) return pixelSize;
    const int clamped = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    Log::Warning("font '" + name_ + "': pixel size " + std::to_string(pixelSize) +
                 " is out of range, using " + std::to_string(clamped));
    return clamped;
}

const Font::Glyph& Font::GetGlyph(char32_t codepoint, int pixelSize) const {
    pixelSize = CheckedSize(pixelSize);
    // Codepoint in the high half, size in the low half. The size is already clamped, so requests
    // for 600 and 512 share one entry.
    const std::uint64_t key = (std::uint64_t(codepoint) << 32) | std::uint32_t(pixelSize);
    auto found = impl_->cache.find(key);
    if (found != impl_->cache.end()) return found->second;

    Glyph g;
    g.index = impl_->face->GlyphIndex(codepoint);
    const std::string why = impl_->face->DrawGlyph(pixelSize, g);
    if (!why.empty()) {
        // A damaged glyph is left out (it takes no room); the rest of the text still shows.
        if (!impl_->glyphFailureLogged) {
            Log::Warning("font '" + name_ + "': glyph " + std::to_string(g.index) +
                         " cannot be drawn (" + why + "); damaged glyphs are left out");
            impl_->glyphFailureLogged = true;
        }
        // The empty glyph goes into the cache like any other, so a damaged one is tried once per
        // size and not at every use.
        g = Glyph{};
    }
    return impl_->cache.emplace(key, std::move(g)).first->second;
}

int Font::LineHeight(int pixelSize) const {
    pixelSize = CheckedSize(pixelSize);
    const float scale = impl_->Scale(pixelSize);
    const int spacing =
        static_cast<int>(std::lround((impl_->ascent - impl_->descent + impl_->lineGap) * scale));
    // Ascent and descent are rounded up separately and can exceed the rounded sum: 12.2 and 3.2
    // with no gap round to 15, but need 13 + 4 = 17 rows. Taking the larger keeps the boxes of
    // neighbouring lines apart.
    return std::max(spacing, impl_->Ascent(pixelSize) + impl_->Descent(pixelSize));
}

// Works in two passes: a pen places each glyph relative to the start of its own line while the
// line's extent grows, then whole lines are shifted to their alignment, which needs the extents of
// all lines.
Font::Layout Font::LayOut(std::string_view text, int pixelSize, TextAlign align) const {
    pixelSize = CheckedSize(pixelSize);
    const float scale = impl_->Scale(pixelSize);
    const int ascent = impl_->Ascent(pixelSize);
    const int lineHeight = LineHeight(pixelSize);

    struct Line {
        size_t first = 0, end = 0;  // range in Layout::glyphs
        int left = 0, right = 0;    // extent of pen travel and ink
    };
    std::vector<Line> lines(1);
    Layout layout;
    float pen = 0;
    // No glyph yet on this line; it is set back at each line break, so no pair is kerned across
    // lines.
    int previous = -1;
    for (char32_t cp : DecodeUtf8(text)) {
        Line& line = lines.back();
        if (cp == U'\n') {
            line.end = layout.glyphs.size();
            lines.push_back({layout.glyphs.size(), layout.glyphs.size(), 0, 0});
            pen = 0;
            previous = -1;
            continue;
        }
        if (cp == U'\t') cp = U' ';
        // Skipped without touching previous, so the letters on either side still kern as a pair.
        if (cp < 0x20) continue;
        const Glyph& g = GetGlyph(cp, pixelSize);
        if (previous >= 0) pen += impl_->Kerning(previous, g.index) * scale;
        // Only the drawn position is rounded; the pen keeps its fraction, so errors do not add up.
        // Advances of 7.4 put glyphs at 0, 7 and 15.
        const int x = static_cast<int>(std::lround(pen));
        const int baseline = ascent + static_cast<int>(lines.size() - 1) * lineHeight;
        // A glyph without ink, such as a space, is not placed but still moves the pen below.
        if (g.width > 0) {
            // bottom + height is the mask's top edge above the baseline: baseline 20, bottom -4
            // and height 14 give top row 10.
            layout.glyphs.push_back({&g, x + g.left, baseline - (g.bottom + g.height)});
            line.left = std::min(line.left, x + g.left);
            line.right = std::max(line.right, x + g.left + g.width);
        }
        pen += g.advance;
        line.right = std::max(line.right, static_cast<int>(std::ceil(pen)));
        previous = g.index;
    }
    lines.back().end = layout.glyphs.size();

    int width = 0, leftmost = 0, rightmost = 0;
    for (const Line& line : lines) {
        width = std::max(width, line.right - line.left);
        leftmost = std::min(leftmost, line.left);
        rightmost = std::max(rightmost, line.right);
    }
    // Left-aligned lines share one shift, so that their pens start in the same column, and the
    // width must span the extremes of all lines. Extents -2..50 and 0..51 need 53 pixels here, but
    // 52 when each line is shifted on its own.
    if (align == TextAlign::Left) width = rightmost - leftmost;
    for (const Line& line : lines) {
        const int span = line.right - line.left;
        const int shift = align == TextAlign::Left     ? -leftmost
                          : align == TextAlign::Center ? (width - span) / 2 - line.left
                                                       : width - span - line.left;
        for (size_t i = line.first; i < line.end; ++i) layout.glyphs[i].x += shift;
    }
    layout.metrics.width = width;
    layout.metrics.height =
        ascent + impl_->Descent(pixelSize) + static_cast<int>(lines.size() - 1) * lineHeight;
    layout.metrics.ascent = ascent;
    return layout;
}

TextMetrics Font::Measure(std::string_view text, int pixelSize) const {
    return LayOut(text, pixelSize, TextAlign::Left).metrics;
}

TexturePtr Font::RenderText(std::string_view text, int pixelSize, Colour32 colour,
                            TextAlign align) const {
    Layout layout = LayOut(text, pixelSize, align);
    // Multiplied in 64 bits, since the product of two large ints could overflow before it is
    // compared.
    if (static_cast<std::uint64_t>(std::max(layout.metrics.width, 1)) *
            static_cast<std::uint64_t>(std::max(layout.metrics.height, 1)) >
        kMaxTextPixels) {
        Log::Warning("font '" + name_ + "': a text of " + std::to_string(text.size()) +
                     " bytes would be " + std::to_string(layout.metrics.width) + "x" +
                     std::to_string(layout.metrics.height) + " pixels; it is not drawn");
        // The layout of an empty text has no glyphs and is one line high, so the caller still gets
        // a small transparent texture.
        layout = LayOut("", pixelSize, align);
    }
    const int w = std::max(layout.metrics.width, 1);
    const int h = std::max(layout.metrics.height, 1);

    // Coverage first, so glyphs that touch (kerned pairs) join without a seam: the union of
    // two coverages a and b is a + b - ab.
    std::vector<std::uint8_t> coverage(static_cast<size_t>(w) * h, 0);
    for (const Layout::Placed& p : layout.glyphs) {
        const Glyph& g = *p.glyph;
        for (int row = 0; row < g.height; ++row) {
            // Layout rows count down, texture and mask rows count up. With h = 20, top = 10 and a
            // mask 4 rows high, mask row 0 lands in texture row 6 and row 3 in row 9.
            const int y = h - 1 - (p.top + g.height - 1 - row);  // mask row -> texture row
            // The height comes from the font's line metrics, not from the ink, so a glyph may
            // reach past the top or bottom; those rows are cut off.
            if (y < 0 || y >= h) continue;
            for (int col = 0; col < g.width; ++col) {
                const int x = p.x + col;
                if (x < 0 || x >= w) continue;
                const int b = g.coverage[static_cast<size_t>(row) * g.width + col];
                std::uint8_t& a = coverage[static_cast<size_t>(y) * w + x];
                // Adding 127 rounds the division to nearest. Two coverages of 128 give 256 - 64 =
                // 192, and a full 255 stays 255 whatever is added, so the byte cannot overflow.
                a = static_cast<std::uint8_t>(a + b - (a * b + 127) / 255);
            }
        }
    }

    // Straight alpha: every pixel carries the full colour, so filtering never darkens edges.
    std::vector<Colour32> pixels(coverage.size());
    for (size_t i = 0; i < coverage.size(); ++i) {
        const int alpha = (colour.a * coverage[i] + 127) / 255;
        pixels[i] = {colour.r, colour.g, colour.b, static_cast<std::uint8_t>(alpha)};
    }
    auto texture = std::make_shared<Texture>(w, h, std::move(pixels));
    texture->SetName("text");
    return texture;
}

size_t Font::CachedGlyphCount() const {
    return impl_->cache.size();
}

}  // namespace eng
