#include "engine/gfx/Font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/gfx/FontFileCheck.h"
#include "engine/gfx/Utf8.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace eng {

struct Font::Impl {
    std::vector<std::uint8_t> bytes;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;  // font units
    mutable std::unordered_map<std::uint64_t, Glyph> cache;

    float Scale(int pixelSize) const {
        return stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixelSize));
    }
    int Ascent(int pixelSize) const {
        return static_cast<int>(std::ceil(ascent * Scale(pixelSize)));
    }
    int Descent(int pixelSize) const {
        return static_cast<int>(std::ceil(-descent * Scale(pixelSize)));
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
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("cannot load font '" + path.string() + "': the file is missing or unreadable");
        return nullptr;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    return FromBytes(std::move(bytes), path.string());
}

std::shared_ptr<Font> Font::FromBytes(std::vector<std::uint8_t> bytes, std::string name) {
    std::string why = CheckFontFile(bytes);
    auto impl = std::make_unique<Impl>();
    impl->bytes = std::move(bytes);
    if (why.empty() && stbtt_InitFont(&impl->info, impl->bytes.data(), 0) == 0) {
        why = "stb_truetype cannot read it";
    }
    if (!why.empty()) {
        Log::Error("cannot load font '" + name + "': " + why);
        return nullptr;
    }
    stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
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
    const std::uint64_t key = (std::uint64_t(codepoint) << 32) | std::uint32_t(pixelSize);
    auto found = impl_->cache.find(key);
    if (found != impl_->cache.end()) return found->second;

    const stbtt_fontinfo* info = &impl_->info;
    const float scale = impl_->Scale(pixelSize);
    Glyph g;
    g.index = stbtt_FindGlyphIndex(info, static_cast<int>(codepoint));
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(info, g.index, &advance, &bearing);
    g.advance = advance * scale;

    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // stb counts y downward from the baseline
    stbtt_GetGlyphBitmapBox(info, g.index, scale, scale, &x0, &y0, &x1, &y1);
    g.left = x0;
    g.bottom = -y1;
    if (x1 > x0 && y1 > y0) {
        g.width = x1 - x0;
        g.height = y1 - y0;
        std::vector<std::uint8_t> topDown(static_cast<size_t>(g.width) * g.height);
        stbtt_MakeGlyphBitmap(info, topDown.data(), g.width, g.height, g.width, scale, scale,
                              g.index);
        g.coverage.resize(topDown.size());
        for (int row = 0; row < g.height; ++row) {
            std::copy_n(topDown.begin() + static_cast<size_t>(row) * g.width, g.width,
                        g.coverage.begin() + static_cast<size_t>(g.height - 1 - row) * g.width);
        }
    } else {
        g.bottom = 0;
    }
    return impl_->cache.emplace(key, std::move(g)).first->second;
}

int Font::LineHeight(int pixelSize) const {
    pixelSize = CheckedSize(pixelSize);
    const float scale = impl_->Scale(pixelSize);
    const int spacing =
        static_cast<int>(std::lround((impl_->ascent - impl_->descent + impl_->lineGap) * scale));
    return std::max(spacing, impl_->Ascent(pixelSize) + impl_->Descent(pixelSize));
}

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
        if (cp < 0x20) continue;
        const Glyph& g = GetGlyph(cp, pixelSize);
        if (previous >= 0)
            pen += stbtt_GetGlyphKernAdvance(&impl_->info, previous, g.index) * scale;
        const int x = static_cast<int>(std::lround(pen));
        const int baseline = ascent + static_cast<int>(lines.size() - 1) * lineHeight;
        if (g.width > 0) {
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
    const Layout layout = LayOut(text, pixelSize, align);
    const int w = std::max(layout.metrics.width, 1);
    const int h = std::max(layout.metrics.height, 1);

    // Coverage first, so glyphs that touch (kerned pairs) join without a seam: the union of
    // two coverages a and b is a + b - ab.
    std::vector<std::uint8_t> coverage(static_cast<size_t>(w) * h, 0);
    for (const Layout::Placed& p : layout.glyphs) {
        const Glyph& g = *p.glyph;
        for (int row = 0; row < g.height; ++row) {
            const int y = h - 1 - (p.top + g.height - 1 - row);  // mask row -> texture row
            if (y < 0 || y >= h) continue;
            for (int col = 0; col < g.width; ++col) {
                const int x = p.x + col;
                if (x < 0 || x >= w) continue;
                const int b = g.coverage[static_cast<size_t>(row) * g.width + col];
                std::uint8_t& a = coverage[static_cast<size_t>(y) * w + x];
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
