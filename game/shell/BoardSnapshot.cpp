#include "game/shell/BoardSnapshot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Compositor.h"
#include "engine/ui/Canvas.h"

namespace Paint {

namespace {

constexpr int kMaxScreenHeight = 4096;

// Hides every renderer of the user interface and of `leftOut` while it lives.
class HiddenWhileDrawn {
public:
    HiddenWhileDrawn(eng::World& world, const std::vector<eng::Object*>& leftOut) {
        for (eng::Renderer* renderer : world.FindAll<eng::Renderer>()) {
            if (renderer->visible && renderer->sortingLayer >= eng::Canvas::kSortingLayer) {
                Hide(*renderer);
            }
        }
        for (eng::Object* object : leftOut) {
            if (!object) continue;
            for (eng::Renderer* renderer : object->GetComponentsInChildren<eng::Renderer>()) {
                if (renderer->visible) Hide(*renderer);
            }
        }
    }
    ~HiddenWhileDrawn() {
        for (eng::Renderer* renderer : hidden_) renderer->visible = true;
    }
    HiddenWhileDrawn(const HiddenWhileDrawn&) = delete;
    HiddenWhileDrawn& operator=(const HiddenWhileDrawn&) = delete;

private:
    void Hide(eng::Renderer& renderer) {
        renderer.visible = false;
        hidden_.push_back(&renderer);
    }
    std::vector<eng::Renderer*> hidden_;
};

}  // namespace

BoardSnapshot::BoardSnapshot() = default;
BoardSnapshot::~BoardSnapshot() = default;

eng::TexturePtr BoardSnapshot::Take(eng::World& world, const eng::Bounds& board,
                                    const std::vector<eng::Object*>& leftOut, int longSide) {
    eng::Camera* camera = eng::Camera::Main(world);
    const eng::Vec2 size = board.Size();
    const float longest = std::max(size.x, size.y);
    if (!camera || !(longest > 0) || longSide < 1) return nullptr;

    // A 16:9 screen on which the board's longer side is `longSide` pixels.
    const float pixelsPerUnit = static_cast<float>(longSide) / longest;
    const int height = std::clamp(
        static_cast<int>(std::ceil(pixelsPerUnit * 2 * camera->HalfHeight())), 1, kMaxScreenHeight);
    const int width = static_cast<int>(std::ceil(height * eng::Camera::kAspect));
    if (!compositor_) {
        compositor_ = std::make_unique<eng::Compositor>(width, height);
    } else {
        compositor_->SetScreenSize(width, height);
    }

    const int seenWidth = camera->ScreenWidth(), seenHeight = camera->ScreenHeight();
    eng::RectInt box;
    {
        HiddenWhileDrawn hidden(world, leftOut);
        compositor_->Invalidate();  // another compositor may have taken the textures' changes
        compositor_->Render(world);
        const eng::Vec2 low = camera->WorldToScreenPoint(board.min);
        const eng::Vec2 high = camera->WorldToScreenPoint(board.max);
        const int x0 = static_cast<int>(std::lround(low.x)),
                  y0 = static_cast<int>(std::lround(low.y));
        const int x1 = static_cast<int>(std::lround(high.x)),
                  y1 = static_cast<int>(std::lround(high.y));
        box = eng::RectInt{x0, y0, x1 - x0, y1 - y0}.Intersect({0, 0, width, height});
    }
    camera->SetScreenSize(seenWidth, seenHeight);
    // The child's screen is drawn whole next frame: this drawing took the textures' changes.
    if (auto* shown = world.GetService<eng::Compositor>()) shown->Invalidate();
    if (box.Empty()) return nullptr;

    const eng::Texture& frame = compositor_->Framebuffer();
    std::vector<eng::Colour32> pixels(static_cast<size_t>(box.w) * box.h);
    for (int y = 0; y < box.h; ++y) {
        const auto row = frame.Pixels().subspan(static_cast<size_t>(box.y + y) * width + box.x,
                                                static_cast<size_t>(box.w));
        std::copy(row.begin(), row.end(), pixels.begin() + static_cast<size_t>(y) * box.w);
    }
    return std::make_shared<eng::Texture>(box.w, box.h, std::move(pixels));
}

}  // namespace Paint
