#pragma once
// An off-screen target of a fixed size that full-screen copies write into and whose pixels
// can be read back. Its colour buffer is an ordinary texture, so a raw image can show it.
// A released target gives its pixels up and is created again by the next copy into it.
//
// A target that is only ever shown, and written by whole copies, may share the pixels of a
// target of its size copied into it instead of holding a copy of its own (SetSharesCopies):
// a camera's image is the usual case, the canvas a hook puts in the camera's place. It then
// shows that target as it stands until the next copy into it; whoever asks it for its colour
// buffer to write gets a copy of their own first.
//
// A target also has the flags a graphics processor asks for: a colour format (8-bit RGBA is
// the default and the only one), the bits of its depth buffer (0, 16, 24 or 32; a 2D picture
// draws without a depth test, so only a GPU backend would make one), a filter for reading it
// stretched, and random write access, which a compute kernel needs to write it. The flags are
// set before the target is created; Create() makes it at once.
//
//   RenderTarget canvas(1280, 720, 24, RenderTextureFormat::Default);
//   canvas.filterMode = FilterMode::Point;
//   canvas.SetRandomWrite(true);
//   canvas.Create();
//
//   RenderTarget scratch(950, 750);
//   RenderTarget::Blit(pattern, scratch);               // stretched; scratch becomes active
//   RenderTarget::ReadPixels(copy, {0, 0, 950, 750}, 0, 0);  // from the active target
//   copy.Apply();

#include "engine/gfx/Texture.h"

namespace eng {

enum class RenderTextureFormat { Default };  // 8-bit RGBA
enum class FilterMode { Point, Bilinear };

class RenderTarget {
public:
    RenderTarget(int width, int height, int depthBits = 0,
                 RenderTextureFormat format = RenderTextureFormat::Default);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    int DepthBits() const { return depthBits_; }
    RenderTextureFormat Format() const { return format_; }
    // How a copy that stretches this target reads it: the nearest texel, or bilinear.
    FilterMode filterMode = FilterMode::Bilinear;
    // Whether compute kernels may write it. Only before it is created; afterwards the change
    // is refused with a warning.
    void SetRandomWrite(bool enable);
    bool EnableRandomWrite() const { return randomWrite_; }

    // Whether a copy of another target of this size shares that target's pixels (above).
    void SetSharesCopies(bool share) { sharesCopies_ = share; }
    bool SharesPixels() const { return sharing_; }

    bool IsCreated() const { return texture_ != nullptr; }
    void Create();
    void Release();
    // The colour buffer (created if it was released), to read or write: a target that shares
    // another's pixels takes a copy of its own first.
    TexturePtr ColourTexture();
    // The colour buffer as it stands, to be read only (created if it was released): the
    // shared pixels, when it shares.
    TexturePtr ShownTexture();

    // The target that read-backs read from; none at the start.
    static RenderTarget* Active();
    static void SetActive(RenderTarget* target);

    // Stretches the whole source over the whole target (bilinear) and makes it active. A
    // source of the target's size is copied as it stands, and only the rows that differ are
    // uploaded; copying the same, unchanged source again changes nothing.
    static void Blit(const Texture& source, RenderTarget& target);
    // The same from another target, read with that target's filter.
    static void Blit(RenderTarget& source, RenderTarget& target);
    // Copies `area` of the active target into `destination` at (x, y). Parts outside either
    // are skipped; with no active target nothing is copied and a warning is logged.
    static void ReadPixels(Texture& destination, RectInt area, int x, int y);
    // Rows [firstRow, endRow) of the whole source stretched (bilinear) to width x height, into
    // their places in `pixels` (width * height of them): the pixels a Blit of the source into
    // a target of that size gives there, so a large stretch can be made a band at a time.
    static void StretchRows(const Texture& source, std::span<Colour32> pixels, int width,
                            int height, int firstRow, int endRow);

private:
    static void Stretch(const Texture& source, Texture& destination, FilterMode filter);
    static void StretchRows(const Texture& source, std::span<Colour32> pixels, int width,
                            int height, int firstRow, int endRow, FilterMode filter);
    static void StretchBilinear(const Texture& source, std::span<Colour32> pixels, int width,
                                int height, int firstRow, int endRow);
    // Copies a source of the same size; returns the rows that changed.
    static RectInt CopyChangedRows(const Texture& source, Texture& destination);

    int width_, height_;
    int depthBits_;
    RenderTextureFormat format_;
    bool randomWrite_ = false;
    bool sharesCopies_ = false;
    bool sharing_ = false;  // texture_ is the pixels of the target last copied in
    TexturePtr texture_;
    // What the last copy into this target was, so the same copy again is skipped.
    const Texture* copiedFrom_ = nullptr;
    std::uint64_t copiedVersion_ = 0, versionAfterCopy_ = 0;
};

}  // namespace eng
