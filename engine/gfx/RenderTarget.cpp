#include "engine/gfx/RenderTarget.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/gfx/Sampling.h"

namespace eng {

namespace {
RenderTarget* active = nullptr;
}

RenderTarget::RenderTarget(int width, int height)
    : width_(std::clamp(width, 1, 16384)), height_(std::clamp(height, 1, 16384)) {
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

void RenderTarget::Release() {
    texture_.reset();
}

TexturePtr RenderTarget::ColourTexture() {
    Create();
    return texture_;
}

RenderTarget* RenderTarget::Active() {
    return active;
}
void RenderTarget::SetActive(RenderTarget* target) {
    active = target;
}

void RenderTarget::Blit(const Texture& source, RenderTarget& target) {
    target.Create();
    Texture& dst = *target.texture_;
    active = &target;
    if (source.Width() <= 0 || source.Height() <= 0) {
        Log::Warning("copy into a render target from an empty texture '" + source.Name() + "'");
        return;
    }
    const RectInt all{0, 0, source.Width(), source.Height()};
    const float sx = static_cast<float>(source.Width()) / dst.Width();
    const float sy = static_cast<float>(source.Height()) / dst.Height();
    for (int y = 0; y < dst.Height(); ++y) {
        for (int x = 0; x < dst.Width(); ++x) {
            dst.SetPixel(x, y,
                         ToColour32(SampleBilinear(source, (x + 0.5f) * sx, (y + 0.5f) * sy, all)));
        }
    }
    dst.Apply();
}

void RenderTarget::ReadPixels(Texture& destination, RectInt area, int x, int y) {
    if (!active) {
        Log::Warning("reading pixels with no active render target; nothing copied");
        return;
    }
    const Texture& src = *active->ColourTexture();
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
