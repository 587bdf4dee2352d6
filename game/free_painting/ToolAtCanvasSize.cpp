#include "game/free_painting/ToolAtCanvasSize.h"

#include <algorithm>
#include <mutex>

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
    eng::RenderTarget scratch(width, height);
    eng::RenderTarget* const wasActive = eng::RenderTarget::Active();
    eng::RenderTarget::Blit(*source, scratch);
    auto stretched = std::make_shared<eng::Texture>(width, height);
    eng::RenderTarget::ReadPixels(*stretched, {0, 0, width, height}, 0, 0);
    stretched->Apply();
    eng::RenderTarget::SetActive(wasActive);
    if (static_cast<int>(kept.size()) >= kKept) kept.erase(kept.begin());
    kept.push_back({source, width, height, stretched});
    return stretched;
}

}  // namespace Paint
