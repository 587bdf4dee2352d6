#pragma once
// An off-screen target of a fixed size that full-screen copies write into and whose pixels
// can be read back. Its colour buffer is an ordinary texture, so a raw image can show it.
// A released target gives its pixels up and is created again by the next copy into it.
//
//   RenderTarget scratch(950, 750);
//   RenderTarget::Blit(pattern, scratch);               // stretched; scratch becomes active
//   RenderTarget::ReadPixels(copy, {0, 0, 950, 750}, 0, 0);  // from the active target
//   copy.Apply();

#include "engine/gfx/Texture.h"

namespace eng {

class RenderTarget {
public:
    RenderTarget(int width, int height);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool IsCreated() const { return texture_ != nullptr; }
    void Create();
    void Release();
    // The colour buffer (created if it was released).
    TexturePtr ColourTexture();

    // The target that read-backs read from; none at the start.
    static RenderTarget* Active();
    static void SetActive(RenderTarget* target);

    // Stretches the whole source over the whole target (bilinear) and makes it active.
    static void Blit(const Texture& source, RenderTarget& target);
    // Copies `area` of the active target into `destination` at (x, y). Parts outside either
    // are skipped; with no active target nothing is copied and a warning is logged.
    static void ReadPixels(Texture& destination, RectInt area, int x, int y);

private:
    int width_, height_;
    TexturePtr texture_;
};

}  // namespace eng
