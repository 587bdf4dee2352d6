#pragma once
// The camera's picture for its after-render hooks (RenderImageHook): the world's part of a
// frame (everything below the user interface's sorting layer) is drawn into a source target
// of the screen's size, only where it changed (not at all for a first hook that never reads
// it); the hooks run; and the world's items in the frame are replaced by one item that shows
// the last destination over the whole screen, under the user interface. The destinations
// share the pixels of a whole copy of a target of their size, so a hook that puts its own
// canvas in the camera's place costs neither the copy nor its memory.
//
//   if (auto hooks = CameraImage::HooksOn(*camera); !hooks.empty())
//       cameraImage.Compose(hooks, frame, width, height, drawWorld);

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/gfx/DrawList.h"
#include "engine/gfx/RenderTarget.h"

namespace eng {

class Camera;
class RenderImageHook;

class CameraImage {
public:
    // The id of the item that shows the camera's image.
    static constexpr std::uint64_t kItemId = ~std::uint64_t{0};

    // Draws `items` into `area` of `into` (clearing it first, bars included).
    using DrawWorld = std::function<void(Texture& into, const RectInt& area,
                                         const std::vector<const DrawItem*>&)>;

    // The live, enabled hooks on the camera's object, in component order.
    static std::vector<RenderImageHook*> HooksOn(const Camera& camera);

    void Compose(const std::vector<RenderImageHook*>& hooks, DrawList& frame, int width, int height,
                 const DrawWorld& drawWorld);
    // No hooks this frame: the targets go, and the next composition starts afresh.
    void Reset();

private:
    void Prepare(int width, int height);
    // Draws the world's part of the frame into the source, where it changed.
    void DrawSource(const DrawList& world, int width, int height, const DrawWorld& drawWorld);

    std::unique_ptr<RenderTarget> source_, destination_, spare_;
    DrawList previousWorld_;
    bool redrawSource_ = true;
};

}  // namespace eng
