#include "engine/gfx/Font.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "engine/gfx/FontKerning.h"

namespace eng {

namespace {

// ---- Checking a font file before it is used -----------------------------------------
// FreeType reads damaged files safely; these checks only turn the common kinds of damage (a
// truncated or scribbled-over file) into one clear message at load time, instead of glyphs
// that go missing later: the table directory, the glyph location table, the metrics and
// the character map are checked against the file size.

struct Reader {
    const std::vector<std::uint8_t>& bytes;
    bool Has(std::uint64_t offset, std::uint64_t length) const {
        return offset <= bytes.size() && length <= bytes.size() - offset;
    }
    std::uint32_t U16(std::uint64_t at) const { return (bytes[at] << 8) | bytes[at + 1]; }
    std::uint32_t U32(std::uint64_t at) const {
        return (std::uint32_t(bytes[at]) << 24) | (std::uint32_t(bytes[at + 1]) << 16) |
               (std::uint32_t(bytes[at + 2]) << 8) | bytes[at + 3];
    }
};

struct Table {
    std::uint64_t offset = 0, length = 0;
    bool present = false;
};

std::string CheckCmap(const Reader& r, Table cmap) {
    if (cmap.length < 4) return "its character map is cut short";
    const std::uint32_t count = r.U16(cmap.offset + 2);
    if (cmap.length < 4 + 8ull * count) return "its character map is cut short";
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint64_t sub = r.U32(cmap.offset + 4 + 8ull * i + 4);
        if (sub + 8 > cmap.length) return "its character map points outside itself";
        const std::uint64_t at = cmap.offset + sub;
        const std::uint32_t format = r.U16(at);
        std::uint64_t length = format >= 8 ? r.U32(at + 4) : r.U16(at + 2);
        if (sub + length > cmap.length) return "its character map points outside itself";
        if (format == 4 && (length < 14 || 16 + 4ull * r.U16(at + 6) > length)) {
            return "its character map is damaged";
        }
    }
    return {};
}

std::string CheckGlyphLocations(const Reader& r, Table loca, Table glyf, bool longOffsets,
                                std::uint32_t glyphs) {
    const std::uint64_t entry = longOffsets ? 4 : 2;
    if (loca.length < (glyphs + 1ull) * entry) return "its glyph locations are cut short";
    std::uint64_t previous = 0;
    for (std::uint32_t i = 0; i <= glyphs; ++i) {
        const std::uint64_t at = loca.offset + i * entry;
        const std::uint64_t offset = longOffsets ? r.U32(at) : r.U16(at) * 2ull;
        if (offset < previous || offset > glyf.length) return "its glyph locations are damaged";
        previous = offset;
    }
    return {};
}

// Returns why the bytes are not a usable font, or nothing when they are.
std::string CheckFontFile(const std::vector<std::uint8_t>& bytes) {
    const Reader r{bytes};
    if (!r.Has(0, 12)) return "it is too short to be a font";
    const std::uint32_t version = r.U32(0);
    if (version == 0x74746366) return "font collections (.ttc) are not supported";
    const bool cff = version == 0x4F54544F;  // 'OTTO'
    if (version != 0x00010000 && version != 0x74727565 && !cff) return "it is not a TrueType font";

    const std::uint32_t tableCount = r.U16(4);
    if (!r.Has(12, 16ull * tableCount)) return "its table directory is cut short";
    std::unordered_map<std::uint32_t, Table> tables;
    for (std::uint32_t i = 0; i < tableCount; ++i) {
        const std::uint64_t at = 12 + 16ull * i;
        Table t{r.U32(at + 8), r.U32(at + 12), true};
        if (!r.Has(t.offset, t.length)) return "a table lies beyond the end of the file";
        tables[r.U32(at)] = t;
    }
    auto table = [&](const char* tag) {
        const std::uint32_t key = (std::uint32_t(tag[0]) << 24) | (std::uint32_t(tag[1]) << 16) |
                                  (std::uint32_t(tag[2]) << 8) | std::uint32_t(tag[3]);
        auto it = tables.find(key);
        return it == tables.end() ? Table{} : it->second;
    };
    const Table head = table("head"), maxp = table("maxp"), hhea = table("hhea");
    const Table hmtx = table("hmtx"), cmap = table("cmap");
    if (!head.present || !maxp.present || !hhea.present || !hmtx.present || !cmap.present) {
        return "a table every font needs is missing";
    }
    if (head.length < 54 || maxp.length < 6 || hhea.length < 36) return "a header is cut short";

    const std::uint32_t glyphs = r.U16(maxp.offset + 4);
    const std::uint32_t metrics = r.U16(hhea.offset + 34);
    if (glyphs == 0 || metrics == 0 || metrics > glyphs) return "its glyph counts are damaged";
    if (hmtx.length < 4ull * metrics + 2ull * (glyphs - metrics))
        return "its metrics are cut short";

    if (std::string why = CheckCmap(r, cmap); !why.empty()) return why;
    if (cff) return table("CFF ").present ? std::string() : "its outlines are missing";

    const Table loca = table("loca"), glyf = table("glyf");
    if (!loca.present || !glyf.present) return "its outlines are missing";
    const std::uint32_t locFormat = r.U16(head.offset + 50);
    if (locFormat > 1) return "its header is damaged";
    return CheckGlyphLocations(r, loca, glyf, locFormat == 1, glyphs);
}

// ---- Text ------------------------------------------------------------------------------

// UTF-8 to codepoints; a malformed sequence becomes U+FFFD and decoding goes on.
std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        int extra = 0;
        char32_t cp = 0, smallest = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1, cp = lead & 0x1F, smallest = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2, cp = lead & 0x0F, smallest = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3, cp = lead & 0x07, smallest = 0x10000;
        }
        bool ok = extra > 0 && i + extra < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            ok = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        ok = ok && cp >= smallest && cp <= 0x10FFFF && (cp < 0xD800 || cp >= 0xE000);
        out.push_back(ok ? cp : U'\uFFFD');
        i += ok ? extra + 1 : 1;
    }
    return out;
}

std::string FreeTypeError(FT_Error error) {
    const char* text = FT_Error_String(error);
    return text ? std::string(text) : "FreeType error " + std::to_string(error);
}

// The largest glyph mask drawn, per side, in em sizes: real glyphs stay within about one.
constexpr int kMaxGlyphEms = 8;

}  // namespace

struct Font::Impl {
    std::vector<std::uint8_t> bytes;  // FreeType and the kerning reader read them in place
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    std::optional<FontKerning> kerning;
    int ascent = 0, descent = 0, lineGap = 0;  // font units
    int unitsPerEm = 1;
    mutable int facePixelSize = 0;  // the size FreeType's face is set to
    mutable bool glyphFailureLogged = false;
    mutable std::unordered_map<std::uint64_t, Glyph> cache;

    ~Impl() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }

    // Why FreeType cannot open the bytes, or "".
    std::string Open() {
        if (FT_Error e = FT_Init_FreeType(&library))
            return "the font library cannot start: " + FreeTypeError(e);
        if (FT_Error e = FT_New_Memory_Face(library, bytes.data(),
                                            static_cast<FT_Long>(bytes.size()), 0, &face)) {
            face = nullptr;
            return "it cannot be read: " + FreeTypeError(e);
        }
        if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) return "it has no outlines";
        unitsPerEm = face->units_per_EM;
        ascent = face->ascender;
        descent = face->descender;
        lineGap = std::max(0, face->height - (face->ascender - face->descender));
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
    int Descent(int pixelSize) const {
        return static_cast<int>(std::ceil(-descent * Scale(pixelSize)));
    }
    int Kerning(int first, int second) const {
        int units = kerning ? kerning->Advance(first, second) : 0;
        FT_Vector delta{};
        if (FT_HAS_KERNING(face) &&
            FT_Get_Kerning(face, first, second, FT_KERNING_UNSCALED, &delta) == 0) {
            units += static_cast<int>(delta.x);
        }
        // A damaged table may ask for any amount; no real pair moves the pen by an em.
        const int limit = kMaxGlyphEms * unitsPerEm;
        return std::clamp(units, -limit, limit);
    }
};

namespace {

// The glyph's outline loaded at the face's size and drawn into a coverage mask. Returns
// why it cannot be drawn, or "".
std::string DrawGlyph(FT_Face face, int pixelSize, Font::Glyph& g) {
    if (FT_Error e = FT_Load_Glyph(face, g.index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP)) {
        return FreeTypeError(e);
    }
    FT_GlyphSlot slot = face->glyph;
    g.advance = static_cast<float>(slot->linearHoriAdvance) / 65536.0f;
    if (!(std::abs(g.advance) <= float(kMaxGlyphEms) * pixelSize)) {
        g.advance = 0;
        return "its advance is far larger than its font size";
    }
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return "it is not an outline";
    FT_BBox box{};
    FT_Outline_Get_CBox(&slot->outline, &box);
    const long limit = 64L * kMaxGlyphEms * pixelSize;  // 26.6 fixed point
    if (box.xMax - box.xMin > limit || box.yMax - box.yMin > limit || box.xMin < -limit ||
        box.xMax > limit || box.yMin < -limit || box.yMax > limit) {
        return "its outline is far larger than its font size";
    }
    if (FT_Error e = FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL)) return FreeTypeError(e);
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.width == 0 || bitmap.rows == 0) {
        return {};
    }
    g.width = static_cast<int>(bitmap.width);
    g.height = static_cast<int>(bitmap.rows);
    g.left = slot->bitmap_left;
    g.bottom = slot->bitmap_top - g.height;
    g.coverage.resize(static_cast<size_t>(g.width) * g.height);
    for (int row = 0; row < g.height; ++row) {
        const std::uint8_t* source =
            bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        std::copy_n(source, g.width,
                    g.coverage.begin() + static_cast<size_t>(g.height - 1 - row) * g.width);
    }
    return {};
}

}  // namespace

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
    impl->bytes = std::move(bytes);
    if (why.empty()) why = impl->Open();
    if (!why.empty()) {
        Log::Error("cannot load font '" + name + "': " + why + "; text in it is not drawn");
        return nullptr;
    }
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

    Glyph g;
    g.index = static_cast<int>(FT_Get_Char_Index(impl_->face, codepoint));
    std::string why;
    if (impl_->facePixelSize != pixelSize) {
        if (FT_Error e = FT_Set_Pixel_Sizes(impl_->face, 0, static_cast<FT_UInt>(pixelSize))) {
            why = FreeTypeError(e);
        } else {
            impl_->facePixelSize = pixelSize;
        }
    }
    if (why.empty()) why = DrawGlyph(impl_->face, pixelSize, g);
    if (!why.empty()) {
        // A damaged glyph is left out (it takes no room); the rest of the text still shows.
        if (!impl_->glyphFailureLogged) {
            Log::Warning("font '" + name_ + "': glyph " + std::to_string(g.index) +
                         " cannot be drawn (" + why + "); damaged glyphs are left out");
            impl_->glyphFailureLogged = true;
        }
        g = Glyph{};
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
        if (previous >= 0) pen += impl_->Kerning(previous, g.index) * scale;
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
    Layout layout = LayOut(text, pixelSize, align);
    if (static_cast<std::uint64_t>(std::max(layout.metrics.width, 1)) *
            static_cast<std::uint64_t>(std::max(layout.metrics.height, 1)) >
        kMaxTextPixels) {
        Log::Warning("font '" + name_ + "': a text of " + std::to_string(text.size()) +
                     " bytes would be " + std::to_string(layout.metrics.width) + "x" +
                     std::to_string(layout.metrics.height) + " pixels; it is not drawn");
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
