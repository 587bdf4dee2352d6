/*
 * Reads a font from memory through FreeType. Open has to succeed before the other methods are
 * called; it fills the metrics that the base class hands out. DrawGlyph works in the face's single
 * glyph slot, which the next load overwrites, so it copies the finished mask into the caller's
 * glyph. The face also remembers one pixel size, which DrawGlyph changes only when asked for
 * another.
 */
#include <algorithm>
#include <cmath>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include "engine/gfx/FontFace.h"

namespace eng {

namespace {

// FreeType returns null here when it was built without error texts, so the number stands in.
std::string FreeTypeError(FT_Error error) {
    const char* text = FT_Error_String(error);
    return text ? std::string(text) : "FreeType error " + std::to_string(error);
}

class FreeTypeFace final : public FontFace {
public:
    // Also runs after a failed Open, hence the tests. The face goes first, because closing the
    // library frees the faces it still holds.
    ~FreeTypeFace() override {
        if (face_) FT_Done_Face(face_);
        if (library_) FT_Done_FreeType(library_);
    }

    std::string Open(std::span<const std::uint8_t> bytes) {
        if (FT_Error e = FT_Init_FreeType(&library_))
            return "the font library cannot start: " + FreeTypeError(e);
        // FreeType does not copy the bytes; it reads them for as long as the face is open.
        if (FT_Error e = FT_New_Memory_Face(library_, bytes.data(),
                                            static_cast<FT_Long>(bytes.size()), 0, &face_)) {
            face_ = nullptr;
            return "it cannot be read: " + FreeTypeError(e);
        }
        // Font divides by the em size, so zero must not get through.
        if (!FT_IS_SCALABLE(face_) || face_->units_per_EM == 0) return "it has no outlines";
        unitsPerEm_ = face_->units_per_EM;
        ascender_ = face_->ascender;
        descender_ = face_->descender;
        lineSpacing_ = face_->height;
        return {};
    }

    int GlyphIndex(char32_t codepoint) const override {
        return static_cast<int>(FT_Get_Char_Index(face_, codepoint));
    }

    int KernTableUnits(int first, int second) const override {
        FT_Vector delta{};
        if (FT_HAS_KERNING(face_) &&
            FT_Get_Kerning(face_, first, second, FT_KERNING_UNSCALED, &delta) == 0) {
            return static_cast<int>(delta.x);
        }
        return 0;
    }

    // The glyph's outline loaded at the face's size and drawn into a coverage mask.
    std::string DrawGlyph(int pixelSize, Font::Glyph& g) override {
        if (facePixelSize_ != pixelSize) {
            if (FT_Error e = FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize))) {
                return FreeTypeError(e);
            }
            facePixelSize_ = pixelSize;
        }
        // Without hinting, outlines scale evenly; without embedded bitmaps, the slot holds the
        // outline that the box check below needs.
        if (FT_Error e = FT_Load_Glyph(face_, g.index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP)) {
            return FreeTypeError(e);
        }
        FT_GlyphSlot slot = face_->glyph;
        // This advance is 16.16 fixed point and keeps its fraction: 491520 is 7.5 pixels.
        g.advance = static_cast<float>(slot->linearHoriAdvance) / 65536.0f;
        if (!(std::abs(g.advance) <= float(kMaxGlyphEms) * pixelSize)) {
            g.advance = 0;
            return "its advance is far larger than its font size";
        }
        if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return "it is not an outline";
        FT_BBox box{};
        FT_Outline_Get_CBox(&slot->outline, &box);
        // At 16 pixels this is 8192, or 128 whole pixels. The check comes before rendering, which
        // allocates a bitmap as large as the outline's box.
        const long limit = 64L * kMaxGlyphEms * pixelSize;  // 26.6 fixed point
        if (box.xMax - box.xMin > limit || box.yMax - box.yMin > limit || box.xMin < -limit ||
            box.xMax > limit || box.yMin < -limit || box.yMax > limit) {
            return "its outline is far larger than its font size";
        }
        if (FT_Error e = FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL)) return FreeTypeError(e);
        const FT_Bitmap& bitmap = slot->bitmap;
        if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.width == 0 || bitmap.rows == 0) {
            // A blank glyph is no error: it keeps its advance and has no mask.
            return {};
        }
        g.width = static_cast<int>(bitmap.width);
        g.height = static_cast<int>(bitmap.rows);
        g.left = slot->bitmap_left;
        // bitmap_top is the height of the top edge above the baseline: 12 with 15 rows puts the
        // bottom at -3.
        g.bottom = slot->bitmap_top - g.height;
        g.coverage.resize(static_cast<size_t>(g.width) * g.height);
        for (int row = 0; row < g.height; ++row) {
            const std::uint8_t* source =
                bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
            // The first source row is the top one and goes last in the mask. Rows are copied one
            // by one because pitch can be larger than the width.
            std::copy_n(source, g.width,
                        g.coverage.begin() + static_cast<size_t>(g.height - 1 - row) * g.width);
        }
        return {};
    }

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    int facePixelSize_ = 0;  // the size FreeType's face is set to
};

}  // namespace

std::unique_ptr<FontFace> FontFace::Open(std::span<const std::uint8_t> bytes, std::string& why) {
    auto face = std::make_unique<FreeTypeFace>();
    why = face->Open(bytes);
    if (!why.empty()) return nullptr;
    return face;
}

}  // namespace eng
