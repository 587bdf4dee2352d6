/*
 * Splits a frame's items at the user interface's layer, passes the world's picture through the
 * hooks in turn, and rebuilds the frame around the last result. The previous world list and the
 * redraw flag persist between frames and must describe what the source target holds, because they
 * decide how little of it is drawn again. A reset, a new size or a first hook that ignores the
 * source therefore forces a full redraw.
 */
#include "engine/gfx/CameraImage.h"

#include "engine/core/Object.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/FrameDiff.h"
#include "engine/gfx/RenderImageHook.h"
#include "engine/gfx/Renderer.h"
#include "engine/ui/Canvas.h"

namespace eng {

std::vector<RenderImageHook*> CameraImage::HooksOn(const Camera& camera) {
    std::vector<RenderImageHook*> hooks;
    for (const auto& component : camera.Owner().Components()) {
        auto* hook = dynamic_cast<RenderImageHook*>(component.get());
        if (hook && component->Started() && component->IsActiveAndEnabled()) hooks.push_back(hook);
    }
    return hooks;
}

void CameraImage::Reset() {
    source_.reset();
    destination_.reset();
    spare_.reset();
    previousWorld_.Clear();
    redrawSource_ = true;
}

void CameraImage::Prepare(int width, int height) {
    // Targets of the right size are kept with their pixels, which partial redraws build on.
    if (source_ && source_->Width() == width && source_->Height() == height) return;
    Reset();
    // Made when first written or shown: a hook that shows its own canvas never needs them.
    source_ = std::make_unique<RenderTarget>(width, height);
    destination_ = std::make_unique<RenderTarget>(width, height);
    destination_->SetSharesCopies(true);
}

void CameraImage::DrawSource(const DrawList& world, int width, int height,
                             const DrawWorld& drawWorld) {
    const RectInt screen{0, 0, width, height};
    const RectInt dirty =
        redrawSource_ ? screen : FrameDiff::ChangedArea(previousWorld_, world).Intersect(screen);
    redrawSource_ = false;
    if (dirty.Empty()) return;
    std::vector<const DrawItem*> touching;
    for (const DrawItem& item : world.items) {
        // Unchanged items that reach into the dirty area are drawn too, because drawWorld clears
        // that area first. The pointers refer to the caller's list and hold only during this call.
        if (!item.bounds.Intersect(dirty).Empty()) touching.push_back(&item);
    }
    Texture& picture = *source_->ColourTexture();
    drawWorld(picture, dirty, touching);
    picture.Apply(dirty);
}

void CameraImage::Compose(const std::vector<RenderImageHook*>& hooks, DrawList& frame, int width,
                          int height, const DrawWorld& drawWorld) {
    Prepare(width, height);
    DrawList world;
    // Copied rather than moved, since the frame's own map still gains an entry below.
    world.changedTexels = frame.changedTexels;
    std::vector<DrawItem> rest;
    for (DrawItem& item : frame.items) {
        (item.layer < Canvas::kSortingLayer ? world.items : rest).push_back(std::move(item));
    }

    const RectInt screen{0, 0, width, height};
    // The list must not be empty. Only the first hook is asked, as later ones read the output of
    // the hook before them.
    if (hooks.front()->ReadsSource()) {
        DrawSource(world, width, height, drawWorld);
        previousWorld_ = std::move(world);
    } else {
        // Drawn afresh whenever a hook wants it again.
        source_->Release();
        previousWorld_.Clear();
        redrawSource_ = true;
    }

    RenderTarget* in = source_.get();
    RenderTarget* out = destination_.get();
    // Three hooks run source to destination, destination to spare, then spare to destination, so
    // none reads the target it writes. A single hook never creates the spare.
    for (size_t i = 0; i < hooks.size(); ++i) {
        hooks[i]->OnRenderImage(*in, *out);
        if (i + 1 == hooks.size()) break;
        if (!spare_) {
            spare_ = std::make_unique<RenderTarget>(width, height);
            spare_->SetSharesCopies(true);
        }
        in = out;
        out = out == destination_.get() ? spare_.get() : destination_.get();
    }

    const TexturePtr shown = out->ShownTexture();
    DrawItem item;
    item.id = kItemId;
    item.layer = Canvas::kSortingLayer - 1;
    item.texture = shown;
    item.textureVersion = shown->Version();
    item.source = screen;
    item.toScreen = Affine2::Scale(static_cast<float>(width), static_cast<float>(height));
    item.tint = {1, 1, 1, 1};
    item.material = Renderer::DefaultMaterial();
    item.materialVersion = item.material->Version();
    item.materialTextures = item.material->TextureStamp();
    item.materialColour = item.material->color;
    item.shader = &item.material->GetShader();
    item.clip = screen;
    item.bounds = screen;
    // A shared canvas may be in the world's items too, which took its changes already.
    RectInt& changed = frame.changedTexels[shown.get()];
    changed = changed.Union(shown->TakeChanged());

    frame.items.clear();
    frame.items.push_back(std::move(item));
    for (DrawItem& r : rest) frame.items.push_back(std::move(r));
    // The list has changed length, so positions are numbered anew: five world items and three
    // others become four items, 0 to 3.
    for (size_t i = 0; i < frame.items.size(); ++i) frame.items[i].index = static_cast<int>(i);
}

}  // namespace eng
