/*
 * Draws the generated art onto one tall sheet and crops it to the height used. BuildContactSheet
 * fills the chequer first, because each picture is blended over the pixels already there, then
 * passes one Layout through the Add functions, which share its cursor and so set the order down
 * the page. Small helpers turn a texture into an opaque, tinted or shifted copy; Layout copies
 * pixels at once, so these temporaries may die at the end of their statement. Textures count rows
 * from the bottom, while the layout counts down from the top.
 */
#include "content/art/ContactSheet.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "content/art/ArtMath.h"
#include "content/art/Grains.h"
#include "content/art/PaletteColours.h"
#include "content/art/Patterns.h"
#include "content/art/Sketch.h"
#include "content/art/SwatchPictures.h"
#include "content/art/UiArt.h"

namespace Content::Art {

namespace {

using eng::Colour32;
using eng::Texture;

// Nine cells of a 256-pixel picture plus a 16-pixel gap, and one more margin: 2464 pixels. The
// ninth picture starts at 2192 and ends at 2448, just on the right margin, so it still fits.
constexpr int kSheetWidth = 9 * 272 + 16;  // nine patterns, or sixteen swatches, to a row
constexpr int kMargin = 16;

// Lays out pictures in rows from the top of the sheet down, composited over what is there.
class Layout {
public:
    // The sheet is held by reference and must outlive the layout.
    explicit Layout(Texture& sheet) : sheet_(sheet), cursorY_(kMargin) {}

    // Puts `src`, shrunk by `shrink` with a box filter, at the next place in the current row.
    void Add(const Texture& src, int shrink = 1) {
        // Integer division drops source columns and rows left over when the size is no multiple of
        // `shrink`.
        int w = src.Width() / shrink, h = src.Height() / shrink;
        if (cursorX_ + w > sheet_.Width() - kMargin) NewRow();
        Place(src, shrink, cursorX_, cursorY_);
        cursorX_ += w + kMargin;
        rowHeight_ = std::max(rowHeight_, h);
    }
    // On an empty row this still moves down by one margin, since the row's height is 0.
    void NewRow() {
        cursorY_ += rowHeight_ + kMargin;
        cursorX_ = kMargin;
        rowHeight_ = 0;
    }
    void Gap(int pixels) { cursorY_ += pixels; }
    int Bottom() const { return cursorY_ + rowHeight_ + kMargin; }

private:
    void Place(const Texture& src, int shrink, int left, int top) {
        int w = src.Width() / shrink, h = src.Height() / shrink;
        for (int y = 0; y < h; ++y) {
            // Turns a distance from the top into a row counted from the bottom: on a 4000-row
            // sheet, a 256-row picture at top 16 fills rows 3728 to 3983. Rows that fall below the
            // sheet are skipped.
            int sy = sheet_.Height() - 1 - (top + (h - 1 - y));
            if (sy < 0 || sy >= sheet_.Height()) continue;
            for (int x = 0; x < w; ++x) {
                int sx = left + x;
                if (sx >= sheet_.Width()) continue;
                float r = 0, g = 0, b = 0, a = 0;
                for (int j = 0; j < shrink; ++j) {
                    for (int i = 0; i < shrink; ++i) {
                        Colour32 c = src.GetPixel(x * shrink + i, y * shrink + j);
                        float ca = c.a / 255.0f;
                        // Colour is weighted by alpha before summing, so clear texels don't tint
                        // the average.
                        r += c.r * ca, g += c.g * ca, b += c.b * ca, a += ca;
                    }
                }
                float n = static_cast<float>(shrink * shrink);
                Colour32 d = sheet_.GetPixel(sx, sy);
                float sa = a / n;
                // The sum is already weighted by alpha, so it is added without another multiply.
                // One opaque red 255 among three clear texels gives alpha 0.25; over 236 the red
                // is 63.75 + 177, rounded to 241.
                auto mix = [&](float premul, std::uint8_t dst) {
                    return static_cast<std::uint8_t>(
                        std::clamp(premul / n + dst * (1.0f - sa) + 0.5f, 0.0f, 255.0f));
                };
                sheet_.SetPixel(sx, sy, {mix(r, d.r), mix(g, d.g), mix(b, d.b), 255});
            }
        }
    }

    Texture& sheet_;
    int cursorX_ = kMargin;
    int cursorY_;
    int rowHeight_ = 0;
};

// A crayon or pencil scribble on white paper: inside a wavy band the paper pixel becomes
// pen x grain / 255 over white, exactly as the canvases paint it.
eng::TexturePtr OnPaper(const Texture& grain, Colour32 pen, int size, std::uint32_t seed) {
    auto out = std::make_shared<Texture>(size, size, Colour32{255, 255, 255, 255});
    float phase = Hash01(seed, 0, 5u) * 6.28f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // At size 256 the centre swings between about 72 and 184 and the band reaches 51 to
            // either side, so it stays within rows 20 to 236.
            float centre = size * 0.5f + size * 0.22f * std::sin(x * 0.03f + phase);
            float d = std::fabs(y - centre) - size * 0.2f;
            float cover = Coverage(d);
            if (cover <= 0.0f) continue;
            // The seed also shifts the grain sideways by 97 texels a step, wrapped, so the samples
            // don't all start at the same stretch of it.
            Colour32 g = grain.GetPixel((x + seed * 97) % grain.Width(), y % grain.Height());
            eng::ColourF gf = eng::ToColourF(g), pf = eng::ToColourF(pen);
            Colour32 painted =
                eng::ToColour32({pf.r * gf.r, pf.g * gf.g, pf.b * gf.b, pf.a * gf.a});
            float a = painted.a / 255.0f * cover;
            auto over = [a](std::uint8_t c) {
                return static_cast<std::uint8_t>(c * a + 255.0f * (1.0f - a) + 0.5f);
            };
            out->SetPixel(x, y, {over(painted.r), over(painted.g), over(painted.b), 255});
        }
    }
    return out;
}

// A full-size window of `size` pixels centred on the texture's corner, so all four wrap
// seams cross in its middle.
eng::TexturePtr AcrossCorner(const Texture& src, int size) {
    auto out = std::make_shared<Texture>(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // With a 1024-wide source and size 256, x = 0 reads column 896 and x = 128 reads
            // column 0, so the corner lands in the middle.
            int sx = WrapIndex(x - size / 2, src.Width()),
                sy = WrapIndex(y - size / 2, src.Height());
            out->SetPixel(x, y, src.GetPixel(sx, sy));
        }
    }
    return out;
}

// Multiplies colour by the tint and keeps the source's alpha; the tint's own alpha is not used.
eng::TexturePtr Tinted(const Texture& src, Colour32 tint) {
    auto out = std::make_shared<Texture>(src.Width(), src.Height());
    for (int y = 0; y < src.Height(); ++y) {
        for (int x = 0; x < src.Width(); ++x) {
            Colour32 c = src.GetPixel(x, y);
            auto m = [](std::uint8_t a, std::uint8_t b) {
                // Adding 127 rounds to nearest: 128 x 245 gives 123, where plain division gives
                // 122.
                return static_cast<std::uint8_t>((a * b + 127) / 255);
            };
            out->SetPixel(x, y, {m(c.r, tint.r), m(c.g, tint.g), m(c.b, tint.b), c.a});
        }
    }
    return out;
}

// The texture laid over a plain colour, so light greys and soft alpha can be seen.
eng::TexturePtr OnBackdrop(const Texture& src, Colour32 backdrop) {
    auto out = std::make_shared<Texture>(src.Width(), src.Height());
    for (int y = 0; y < src.Height(); ++y) {
        for (int x = 0; x < src.Width(); ++x) {
            Colour32 c = src.GetPixel(x, y);
            float a = c.a / 255.0f;
            auto over = [a](std::uint8_t top, std::uint8_t under) {
                return static_cast<std::uint8_t>(top * a + under * (1.0f - a) + 0.5f);
            };
            // The result is opaque, so the sheet's chequer doesn't show through.
            out->SetPixel(
                x, y, {over(c.r, backdrop.r), over(c.g, backdrop.g), over(c.b, backdrop.b), 255});
        }
    }
    return out;
}

// One disc per colour in a 72-pixel cell: centres fall at 36, 108 and so on, and a radius of 29
// leaves 7 pixels to the cell's edge.
eng::TexturePtr PaletteRow(std::span<const NamedColour> palette) {
    const int d = 64;
    Sketch s(static_cast<int>(palette.size()) * (d + 8), d + 8);
    for (size_t i = 0; i < palette.size(); ++i) {
        Vec2 c{i * (d + 8.0f) + d * 0.5f + 4.0f, d * 0.5f + 4.0f};
        ColourF colour = eng::ToColourF(palette[i].colour);
        s.FillOutlined([c](Vec2 p) { return SdCircle(p, c, d * 0.5f - 3.0f); }, colour,
                       Rgb(60, 50, 70), 3.0f);
    }
    return s.ToTexture("palette");
}

void AddGrains(Layout& layout) {
    const Texture& crayon = *CrayonGrain();
    const Texture& pencil = *PencilGrain();
    const Colour32 backdrop{70, 60, 90, 255};
    layout.Add(*OnBackdrop(crayon, backdrop), 4);
    layout.Add(*OnBackdrop(pencil, backdrop), 4);
    // Cut to the corner first, then laid on the backdrop, at full size so that a seam isn't
    // averaged away by shrinking.
    layout.Add(*OnBackdrop(*AcrossCorner(crayon, 256), backdrop));
    layout.Add(*OnBackdrop(*AcrossCorner(pencil, 256), backdrop));
    layout.Add(*GlitterTexture());
    layout.Add(*Tinted(*GlitterTexture(), {245, 190, 40, 255}));
    layout.Add(*Tinted(*GlitterTexture(), {255, 100, 190, 255}));
    layout.Add(*Tinted(*AcrossCorner(*GlitterTexture(), 256), {40, 110, 240, 255}));
    layout.NewRow();
    auto crayons = CrayonPalette();
    auto pencils = PencilPalette();
    // The picks index the palettes directly, so these need at least 15 crayon and 12 pencil
    // colours.
    const int crayonPicks[] = {0, 2, 6, 10, 14};
    const int pencilPicks[] = {5, 8, 11};
    std::uint32_t seed = 1;
    // `seed` runs on from the crayons to the pencils, 1 to 8, so each sample has its own.
    for (int i : crayonPicks) layout.Add(*OnPaper(crayon, crayons[i].colour, 256, seed++));
    for (int i : pencilPicks) layout.Add(*OnPaper(pencil, pencils[i].colour, 256, seed++));
    layout.NewRow();
}

void AddPatterns(Layout& layout) {
    for (const auto& pattern : PatternTextures()) layout.Add(*pattern, 4);
    layout.NewRow();
    // A second pass rather than a second Add in the first loop, so the corner views form rows of
    // their own under the shrunk tiles.
    for (const auto& pattern : PatternTextures()) layout.Add(*AcrossCorner(*pattern, 256));
    layout.NewRow();
}

void AddPalettes(Layout& layout) {
    layout.Add(*PaletteRow(CrayonPalette()));
    layout.NewRow();
    layout.Add(*PaletteRow(PencilPalette()));
    layout.NewRow();
    layout.Add(*PaletteRow(GlitterPalette()));
    layout.Add(*PaletteRow(BrushPalette()));
    layout.NewRow();
}

void AddSwatches(Layout& layout) {
    for (const auto& t : CrayonSwatches()) layout.Add(*t);
    layout.NewRow();
    for (const auto& t : PencilSwatches()) layout.Add(*t);
    layout.NewRow();
    for (const auto& t : GlitterSwatches()) layout.Add(*t);
    layout.Add(*EraserSwatch());
    layout.NewRow();
    for (const auto& t : PaintSwatches()) layout.Add(*t);
    layout.NewRow();
    for (const auto& t : PatternSwatches()) layout.Add(*t);
    layout.NewRow();
}

void AddInterface(Layout& layout) {
    const Colour32 colours[] = {{255, 150, 40, 255},
                                {80, 190, 90, 255},
                                {70, 140, 240, 255},
                                {240, 80, 120, 255},
                                {160, 100, 230, 255}};
    const Icon icons[] = {Icon::Back,        Icon::Next,       Icon::Retry, Icon::Home,
                          Icon::Music,       Icon::Speaker,    Icon::Close, Icon::BrushSmall,
                          Icon::BrushMedium, Icon::BrushLarge, Icon::Tick,  Icon::Play,
                          Icon::Undo};
    int k = 0;
    // The colours repeat after five icons: Back, Speaker and Tick, at 0, 5 and 10, share the first
    // one.
    for (Icon icon : icons) layout.Add(*IconButton(icon, colours[k++ % 5]));
    layout.NewRow();
    for (Icon icon : {Icon::Play, Icon::Home, Icon::Close}) layout.Add(*IconPicture(icon));
    layout.NewRow();
    layout.Add(*ButtonBackground(320, 112, colours[0]));
    layout.Add(*ButtonBackground(240, 96, colours[1]));
    layout.Add(*ButtonBackground(160, 72, colours[2]));
    layout.Add(*ButtonBackground(150, 140, colours[3]));
    layout.Add(*ButtonBackground(190, 180, colours[4]));
    layout.NewRow();
    layout.Add(*PanelBackground(640, 420, {255, 140, 60, 255}));
    layout.Add(*PanelBackground(420, 420, {90, 170, 240, 255}));
    layout.Add(*HintHand(0));
    layout.Add(*HintHand(1));
    layout.NewRow();
}

void FillChequer(Texture& sheet) {
    for (int y = 0; y < sheet.Height(); ++y) {
        for (int x = 0; x < sheet.Width(); ++x) {
            bool light = ((x / 16) + (y / 16)) % 2 == 0;
            std::uint8_t v = light ? 236 : 222;
            sheet.SetPixel(x, y, {v, v, static_cast<std::uint8_t>(v + 6), 255});
        }
    }
}

}  // namespace

eng::TexturePtr BuildContactSheet() {
    // Lay out once on a tall sheet, then keep only the part that was used.
    auto tall = std::make_shared<Texture>(kSheetWidth, 4000);
    FillChequer(*tall);
    Layout layout(*tall);
    AddGrains(layout);
    AddPatterns(layout);
    AddPalettes(layout);
    AddSwatches(layout);
    AddInterface(layout);
    // Place has already skipped art past the last of the 4000 rows, so the crop is held to the
    // sheet's height.
    int used = std::min(layout.Bottom(), tall->Height());
    auto sheet = std::make_shared<Texture>(kSheetWidth, used);
    for (int y = 0; y < used; ++y) {
        for (int x = 0; x < kSheetWidth; ++x) {
            // The used part is the top of the tall sheet: with 2500 rows used, row 0 copies row
            // 1500 and row 2499 copies row 3999.
            sheet->SetPixel(x, y, tall->GetPixel(x, tall->Height() - used + y));
        }
    }
    sheet->SetName("art contact sheet");
    return sheet;
}

}  // namespace Content::Art
