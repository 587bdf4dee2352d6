/*
 * Keeps an off-screen picture in a texture made on first use, fills it from other pictures and
 * reads pixels back from the active target. Blit may share the source's texture, skip the work
 * when the record of the last copy still matches, or rewrite the pixels and apply them. That
 * record pairs the source texture with the versions of both sides, and Release clears it along
 * with the sharing flag. While a target shares, texture_ belongs to another target too, so a path
 * that writes pixels must first drop it or copy it.
 */
#include "engine/gfx/RenderTarget.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <vector>

#include "engine/core/Log.h"
#include "engine/gfx/ParallelRows.h"
#include "engine/gfx/Sampling.h"

namespace eng {

namespace {
// Borrowed, not owned. The destructor of the target it names resets it, so ReadPixels finds null
// and not a destroyed target.
RenderTarget* active = nullptr;
}

RenderTarget::RenderTarget(int width, int height, int depthBits, RenderTextureFormat format)
    : width_(std::clamp(width, 1, 16384)),
      height_(std::clamp(height, 1, 16384)),
      depthBits_(depthBits),
      format_(format) {
    if (depthBits != 0 && depthBits != 16 && depthBits != 24 && depthBits != 32) {
        Log::Warning("render target depth of " + std::to_string(depthBits) +
                     " bits is not 0, 16, 24 or 32; using 24");
        depthBits_ = 24;
    }
    // The members were clamped in the initialisers while the parameters still hold the request, so
    // a difference means it was altered: 0x720 becomes 1x720.
    if (width_ != width || height_ != height) {
        Log::Warning("render target size " + std::to_string(width) + "x" + std::to_string(height) +
                     " is out of range; using " + std::to_string(width_) + "x" +
                     std::to_string(height_));
    }
}

RenderTarget::~RenderTarget() {
    if (active == this) active = nullptr;
}

void RenderTarget::Create() {
    if (!texture_) texture_ = std::make_shared<Texture>(width_, height_);
}

void RenderTarget::SetRandomWrite(bool enable) {
    if (texture_ && enable != randomWrite_) {
        Log::Warning(
            "random write access of a render target can only change before it is "
            "created; unchanged");
        return;
    }
    randomWrite_ = enable;
}

// Gives up this target's reference only; a texture held elsewhere lives on. Clearing copiedFrom_
// makes the next Blit fill the new texture, whatever its version number happens to be.
void RenderTarget::Release() {
    texture_.reset();
    sharing_ = false;
    copiedFrom_ = nullptr;
}

TexturePtr RenderTarget::ColourTexture() {
    // The copy replaces texture_ here alone, so the caller's writes do not reach the target whose
    // pixels were shared. A target that was not sharing keeps its copy record, and Blit notices
    // later changes through the texture's version.
    if (sharing_) {
        texture_ = std::make_shared<Texture>(*texture_);
        sharing_ = false;
        copiedFrom_ = nullptr;
    }
    Create();
    return texture_;
}

TexturePtr RenderTarget::ShownTexture() {
    Create();
    return texture_;
}

RenderTarget* RenderTarget::Active() {
    return active;
}
void RenderTarget::SetActive(RenderTarget* target) {
    active = target;
}

// Writes pixels only; both callers follow it with Apply.
void RenderTarget::Stretch(const Texture& source, Texture& dst, FilterMode filter) {
    StretchRows(source, dst.Pixels(), dst.Width(), dst.Height(), 0, dst.Height(), filter);
}

void RenderTarget::StretchRows(const Texture& source, std::span<Colour32> pixels, int width,
                               int height, int firstRow, int endRow) {
    StretchRows(source, pixels, width, height, firstRow, endRow, FilterMode::Bilinear);
}

void RenderTarget::StretchRows(const Texture& source, std::span<Colour32> to, int w, int height,
                               int firstRow, int endRow, FilterMode filter) {
    if (filter == FilterMode::Bilinear) {
        StretchBilinear(source, to, w, height, firstRow, endRow);
        return;
    }
    // The scale comes from the full height, not from the band, so bands join without a seam. For a
    // source 4 wide stretched to 8, sx is 0.5 and column 5 reads u = 5.5 * 0.5 = 2.75, texel 2.
    const float sx = static_cast<float>(source.Width()) / w;
    const float sy = static_cast<float>(source.Height()) / height;
    const std::span<const Colour32> from = source.Pixels();
    // Each row on its own: a large stretch runs on several threads.
    ForRowsInParallel(std::max(firstRow, 0), std::min(endRow, height), w, [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            for (int x = 0; x < w; ++x) {
                const float u = (x + 0.5f) * sx, v = (y + 0.5f) * sy;
                // Rounding could bring the last pixel's coordinate up to the source's width, one
                // past its last texel; the minimum keeps it inside.
                const int tx = std::min(static_cast<int>(u), source.Width() - 1);
                const int ty = std::min(static_cast<int>(v), source.Height() - 1);
                to[static_cast<size_t>(x) + static_cast<size_t>(y) * w] =
                    from[static_cast<size_t>(tx) + static_cast<size_t>(ty) * source.Width()];
            }
        }
    });
}

void RenderTarget::StretchBilinear(const Texture& source, std::span<Colour32> to, int w,
                                   int height, int firstRow, int endRow) {
    const RectInt all{0, 0, source.Width(), source.Height()};
    const float sx = static_cast<float>(source.Width()) / w;
    const float sy = static_cast<float>(source.Height()) / height;
    const Colour32* from = source.Pixels().data();
    const int sw = source.Width();
    // A pixel's taps along x depend on its column alone, and along y on its row alone: each
    // is worked out once (the same sums as SampleBilinear's), and the four texels are mixed
    // in lanes, to the bit as Mix would. A large stretch (a grain or pattern over a whole
    // canvas, which a frame waits for) runs on several threads, a row on its own.
    std::vector<sampling::Taps> columns(static_cast<std::size_t>(w));
    for (int x = 0; x < w; ++x)
        columns[static_cast<std::size_t>(x)] = sampling::BilinearTaps((x + 0.5f) * sx, 0.5f, all);
    ForRowsInParallel(std::max(firstRow, 0), std::min(endRow, height), w, [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            // The 0.5 only fills the x argument: y0, y1 and wy are read from these taps, while x0,
            // x1 and wx come from `columns`, which the threads share and only read.
            const sampling::Taps row = sampling::BilinearTaps(0.5f, (y + 0.5f) * sy, all);
            const Colour32* row0 = from + static_cast<std::size_t>(row.y0) * sw;
            const Colour32* row1 = from + static_cast<std::size_t>(row.y1) * sw;
            Colour32* out = to.data() + static_cast<std::size_t>(y) * w;
            for (int x = 0; x < w; ++x) {
                const sampling::Taps& c = columns[static_cast<std::size_t>(x)];
                out[x] = ToColour32(sampling::MixInLanes(row0[c.x0], row0[c.x1], row1[c.x0],
                                                         row1[c.x1], c.wx, row.wy));
            }
        }
    });
}

// Both textures must have the same size, since dst's width and height drive the reads from both.
// The result is one band from the first to the last differing row, equal rows between them
// included: if rows 3 and 7 differ it is {0, 3, w, 5}. It is empty when nothing differs.
RectInt RenderTarget::CopyChangedRows(const Texture& source, Texture& dst) {
    const int w = dst.Width();
    const Colour32* from = source.Pixels().data();
    Colour32* to = dst.Pixels().data();
    int first = -1, last = -1;
    for (int y = 0; y < dst.Height(); ++y) {
        const size_t row = static_cast<size_t>(y) * w;
        if (std::memcmp(from + row, to + row, w * sizeof(Colour32)) == 0) continue;
        std::memcpy(to + row, from + row, w * sizeof(Colour32));
        if (first < 0) first = y;
        last = y;
    }
    return first < 0 ? RectInt{} : RectInt{0, first, w, last - first + 1};
}

void RenderTarget::Blit(const Texture& source, RenderTarget& target) {
    if (target.sharing_) {
        if (target.texture_.get() == &source) {
            active = &target;
            return;  // it shows these very pixels
        }
        target.Release();  // a copy of its own, which the copy below fills
    }
    target.Create();
    Texture& dst = *target.texture_;
    active = &target;
    if (source.Width() <= 0 || source.Height() <= 0) {
        Log::Warning("copy into a render target from an empty texture '" + source.Name() + "'");
        return;
    }
    // All three must hold: the same source texture, no new version of it since, and no new version
    // of this target's texture, which would mean something else changed the picture.
    if (target.copiedFrom_ == &source && target.copiedVersion_ == source.Version() &&
        target.versionAfterCopy_ == dst.Version()) {
        return;  // it holds this very picture already
    }
    if (source.Width() == dst.Width() && source.Height() == dst.Height()) {
        const RectInt changed = CopyChangedRows(source, dst);
        if (!changed.Empty()) dst.Apply(changed);
    } else {
        Stretch(source, dst, FilterMode::Bilinear);
        dst.Apply();
    }
    // Recorded after Apply, so that any version change made by the copy itself is not taken for an
    // outside write next time.
    target.copiedFrom_ = &source;
    target.copiedVersion_ = source.Version();
    target.versionAfterCopy_ = dst.Version();
}

void RenderTarget::Blit(RenderTarget& source, RenderTarget& target) {
    if (&source == &target) return;
    const TexturePtr from = source.ShownTexture();
    if (target.sharesCopies_ && from->Width() == target.Width() &&
        from->Height() == target.Height()) {
        // The whole picture as it stands, without a copy.
        target.texture_ = from;
        // From here on, writes to the source's texture show in this target as well. Its reference
        // keeps those pixels alive even if the source is released.
        target.sharing_ = true;
        target.copiedFrom_ = nullptr;
        active = &target;
        return;
    }
    // The filter matters only when sizes differ, so an equal-sized source takes the texture path
    // too and gains its row comparison and skip.
    if (source.filterMode == FilterMode::Bilinear ||
        (from->Width() == target.Width() && from->Height() == target.Height())) {
        Blit(*from, target);
        return;
    }
    // Stretch writes straight into texture_, so shared pixels must be let go first.
    if (target.sharing_) target.Release();
    target.Create();
    active = &target;
    Stretch(*from, *target.texture_, FilterMode::Point);
    target.texture_->Apply();
    target.copiedFrom_ = from.get();
    target.copiedVersion_ = from->Version();
    target.versionAfterCopy_ = target.texture_->Version();
}

// Offsets count from the requested area, not the clipped one, so pixels keep their places: with
// area.x = -5 and x = 0, source column 0 lands in column 5. The active target may be sharing, and
// reading through ShownTexture leaves that as it is. The caller applies `destination` afterwards.
void RenderTarget::ReadPixels(Texture& destination, RectInt area, int x, int y) {
    if (!active) {
        Log::Warning("reading pixels with no active render target; nothing copied");
        return;
    }
    const Texture& src = *active->ShownTexture();
    const RectInt from = area.Intersect({0, 0, src.Width(), src.Height()});
    for (int row = from.y; row < from.Top(); ++row) {
        const int dy = y + row - area.y;
        if (dy < 0 || dy >= destination.Height()) continue;
        for (int col = from.x; col < from.Right(); ++col) {
            const int dx = x + col - area.x;
            if (dx >= 0 && dx < destination.Width())
                destination.SetPixel(dx, dy, src.GetPixel(col, row));
        }
    }
}

}  // namespace eng
