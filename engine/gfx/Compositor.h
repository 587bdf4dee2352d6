#pragma once
// Draws the world into the framebuffer: the main camera's letterboxed view of every active,
// visible renderer, sorted by (sortingLayer, sortingOrder, hierarchy order), with bars of a
// fixed dark colour around the view.
//
// Only what changed is redrawn. Each frame the compositor compares every renderer's quad,
// colours, material and texture versions with the last frame's; the union of the old and new
// screen boxes of what changed (for a texture that was applied, only the screen part its
// applied rectangle covers), kept as a few rectangles where they lie apart, is cleared and
// drawn again; what lies below the frame's first item whose look changed comes from a cache
// of those layers (CompositorCache), drawn again there only where their texels changed.
// ChangedRect() tells the platform which part of the framebuffer to present; a frame where
// nothing changed leaves it empty.
//
// The default sprite shader is drawn by the compositor's own loop, pixel for pixel the same
// as calling it. A large redraw is split into row bands drawn by a few threads at once,
// whatever its shaders: a shader may be called on several threads at once.
//
// The compositor runs the frame; the work itself is shared out: FrameCollector gathers the
// draw items, FrameDiff finds the area that changed, RunRasteriser draws the pixels, and
// BandWorkers draws bands at once. After-render hooks on the camera's object (RenderImageHook)
// are handed the camera's picture and replace it, under the user interface (CameraImage).
//
//   Compositor& compositor = Compositor::Install(world, 1280, 720);
//   world.Frame(dt);
//   Present(compositor.Framebuffer(), compositor.ChangedRect());

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/gfx/BandWorkers.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/CameraImage.h"
#include "engine/gfx/CompositorCache.h"
#include "engine/gfx/DirtyRects.h"
#include "engine/gfx/DrawList.h"
#include "engine/gfx/FrameCollector.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/RunRasteriser.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/Texture.h"

namespace eng {

class World;
class Object;

class Compositor {
public:
    Compositor(int screenWidth, int screenHeight);

    // Makes a compositor the world's service and its render stage.
    static Compositor& Install(World& world, int screenWidth, int screenHeight);

    // The window changed size: the framebuffer follows and the next frame is drawn whole.
    void SetScreenSize(int width, int height);
    int ScreenWidth() const { return width_; }
    int ScreenHeight() const { return height_; }

    Colour32 barColour{18, 18, 22, 255};  // outside the 16:9 view
    Colour32 clearColour{0, 0, 0, 255};   // inside the view, behind every renderer

    // Draws one frame (the render stage calls this).
    void Render(World& world);

    // A page in a browser has one thread and must hand each of its frames back soon. With a
    // budget, Render() draws a large redraw a band of rows at a time until the budget is
    // spent and leaves the rest unfinished; DrawMore() draws the next bands of that same frame
    // (the world must not change meanwhile: nothing runs until it is finished). Each call's
    // ChangedRect() is the rows it drew. 0, the default, draws every frame whole at once.
    void SetDrawBudget(double milliseconds) { budgetMs_ = milliseconds; }
    bool Unfinished() const { return !unfinished_.empty(); }
    void DrawMore();
    // Draws the whole screen again next frame.
    void Invalidate() { fullRedraw_ = true; }
    // Draws `area` of the world's frame whole, for a picture taken off the screen: the rest of
    // the framebuffer is left as it was, and the textures' changes are left to the screen's
    // compositor. The next Render draws the whole screen.
    void RenderPart(World& world, const RectInt& area);
    // Replaces the camera's view in the framebuffer by `source`, stretched over it (for an
    // after-render hook that shows an off-screen canvas). The frame counts as changed there,
    // and the next frame is drawn whole, since the framebuffer no longer shows the world.
    void CopyOverView(const Texture& source);

    const Texture& Framebuffer() const { return *framebuffer_; }
    TexturePtr FramebufferTexture() const { return framebuffer_; }
    // What the last frame changed, in screen pixels (bottom-left origin); empty if nothing.
    RectInt ChangedRect() const { return changed_; }
    // The same as a few rectangles, apart where that saves work (their bounds: ChangedRect).
    const std::vector<RectInt>& ChangedRects() const { return changedRects_; }
    // How many renderers the last frame drew (touched a changed rectangle; counted once for
    // each rectangle it touched).
    int DrawnCount() const { return drawn_; }
    // Screen pixels per world unit of the frame being drawn (or last drawn); 0 before any.
    float PixelsPerUnit() const { return pixelsPerUnit_; }

private:
    struct View {
        bool hasCamera = false;
        Vec2 centre{};
        float halfHeight = 0;
        Viewport viewport{};
        Colour32 bar{}, clear{};
        std::uint64_t shaders = 0;  // a shader registered since may draw differently
        bool operator==(const View& o) const;
    };

    // What this frame is seen through: the camera (told the screen size first), the colours
    // and the shader generation. A view unlike the last frame's means a whole redraw.
    View TakeView(Camera* camera);
    // The cache's depth after this frame's changes, and the parts below it drawn again.
    void FollowInCache();
    // Does the frame's item `id` lie at `from` or above and cover exactly `cover`?
    bool CoversFrom(std::size_t from, std::uint64_t id, const RectInt& cover) const;
    // World units to screen pixels for the view taken.
    Affine2 WorldToScreen(const Camera& camera) const;
    // Draws the dirty area: every layer, or with `depth` > 0 the cache's layers below `depth`
    // and the items above them.
    void DrawArea(const RectInt& dirty, double time, std::size_t depth);
    // The frame's items from `from` to below `depth` that touch `area`, in drawing order.
    const std::vector<const DrawItem*>& BelowIn(const RectInt& area, std::size_t depth,
                                                std::size_t from = 0);
    // Draws the cache's layers below `depth` into `tiles` of its picture.
    void DrawCacheLayers(const RectInt& tiles, double time, std::size_t depth);
    // Draws `items` into `area` of the target (over the fill, when `fill`), in bands when large.
    void DrawItems(const RunRasteriser::Target& target, const RectInt& area,
                   const std::vector<const DrawItem*>& items, bool fill);
    // Draws what is left of the frame's areas: all of it, or as much as the budget allows.
    void DrawUnfinished();
    // With after-render hooks on the camera's object, their image takes the world's place.
    void ComposeCameraImage(const Camera& camera, double time);
    RectInt ViewportPixels() const;

    int width_, height_;
    TexturePtr framebuffer_;
    bool fullRedraw_ = true;
    View view_{};
    Affine2 screenToWorld_{};
    FrameCollector collector_;
    DrawList frame_, previous_;
    std::vector<const DrawItem*> touching_;   // what the frame's redraw touches, in drawing order
    std::vector<const DrawItem*> tileItems_;  // the cache's layers over a few tiles
    std::vector<RectInt> covers_;             // per item of the frame: the pixels it covers whole
    std::vector<std::pair<std::size_t, RectInt>> covering_;  // over the area drawn: which, where
    CompositorCache cache_;                                  // the still layers under what moves
    CompositorCache under_;  // in it, the layers under the first one painted in place
    DirtyRects dirty_;
    RectInt changed_{};
    std::vector<RectInt> changedRects_;
    double budgetMs_ = 0;
    RectInt part_{};  // what a whole redraw covers, when only part of the screen is asked for
    std::vector<RectInt> unfinished_;  // the frame's areas (or their lower rows) still to draw
    std::size_t depth_ = 0;            // the cache's layers the frame being drawn takes
    double drawTime_ = 0;              // the world's time of the frame being drawn
    int drawn_ = 0;
    float pixelsPerUnit_ = 0;
    CameraImage cameraImage_;

    BandWorkers workers_;  // last: its threads stop before the rest goes
};

}  // namespace eng
