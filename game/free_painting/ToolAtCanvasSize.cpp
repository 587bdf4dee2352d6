#include "game/free_painting/ToolAtCanvasSize.h"

#include <algorithm>
#include <mutex>
#include <span>

#include "engine/gfx/RenderTarget.h"

namespace Paint {

namespace {
std::mutex keptMutex;
}  // namespace

std::vector<ToolAtCanvasSize::Kept>& ToolAtCanvasSize::KeptTools() {
    static std::vector<Kept> kept;
    return kept;
}

eng::TexturePtr ToolAtCanvasSize::Of(const eng::TexturePtr& source, int width, int height) {
    if (!source) return nullptr;
    const std::lock_guard lock(keptMutex);
    std::vector<Kept>& kept = KeptTools();
    // A source that is gone frees its stretched copy.
    std::erase_if(kept, [](const Kept& k) { return k.source.expired(); });
    const auto found = std::find_if(kept.begin(), kept.end(), [&](const Kept& k) {
        return k.source.lock() == source && k.width == width && k.height == height;
    });
    if (found != kept.end()) {
        // The most recently used goes last, so the oldest is the one dropped.
        std::rotate(found, found + 1, kept.end());
        return kept.back().stretched;
    }
    // The pixels a blit into a canvas-sized target gives, made a band of rows at a time (the
    // loading page makes them ahead; the first stroke makes whatever is left). The copy does
    // not keep its source alive: whoever reads it holds the source (the canvas's material, the
    // loading page's jobs); rows made after the source is gone stay transparent.
    eng::TexturePtr stretched = eng::Texture::MadeInBands(
        width, height, kBandRows,
        [from = std::weak_ptr<eng::Texture>(source), width, height](std::span<eng::Colour32> pixels,
                                                                    int first, int end) {
            if (const eng::TexturePtr alive = from.lock()) {
                eng::RenderTarget::StretchRows(*alive, pixels, width, height, first, end);
            }
        });
    if (static_cast<int>(kept.size()) >= kKept) kept.erase(kept.begin());
    kept.push_back({source, width, height, stretched});
    return stretched;
}

}  // namespace Paint
