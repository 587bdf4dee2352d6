#include "engine/gfx/Compositor.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/gfx/CameraImage.h"
#include "engine/gfx/FrameDiff.h"
#include "engine/gfx/SameBits.h"

namespace eng {

bool Compositor::View::operator==(const View& o) const {
    return hasCamera == o.hasCamera && SameBits(centre.x, o.centre.x) &&
           SameBits(centre.y, o.centre.y) && SameBits(halfHeight, o.halfHeight) &&
           viewport.x == o.viewport.x && viewport.y == o.viewport.y &&
           viewport.width == o.viewport.width && viewport.height == o.viewport.height &&
           bar == o.bar && clear == o.clear && shaders == o.shaders;
}

Compositor::Compositor(int screenWidth, int screenHeight) : width_(1), height_(1) {
    SetScreenSize(screenWidth, screenHeight);
}

Compositor& Compositor::Install(World& world, int screenWidth, int screenHeight) {
    auto compositor = std::make_shared<Compositor>(screenWidth, screenHeight);
    Compositor* raw = compositor.get();
    world.SetService<Compositor>(std::move(compositor));
    world.SetRenderStage([raw](World& w) { raw->Render(w); });
    return *raw;
}

void Compositor::SetScreenSize(int width, int height) {
    if (width < 1 || height < 1 || width > 16384 || height > 16384) {
        Log::Warning("screen size " + std::to_string(width) + "x" + std::to_string(height) +
                     " is out of range; keeping " + std::to_string(width_) + "x" +
                     std::to_string(height_));
        if (framebuffer_) return;
        width = std::clamp(width, 1, 16384);
        height = std::clamp(height, 1, 16384);
    }
    if (framebuffer_ && width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    framebuffer_ = std::make_shared<Texture>(width_, height_, barColour);
    framebuffer_->SetName("framebuffer");
    fullRedraw_ = true;
    unfinished_ = {};
}

RectInt Compositor::ViewportPixels() const {
    const Viewport& v = view_.viewport;
    const int l = static_cast<int>(std::lround(v.x)), b = static_cast<int>(std::lround(v.y));
    const int r = static_cast<int>(std::lround(v.x + v.width));
    const int t = static_cast<int>(std::lround(v.y + v.height));
    return RectInt{l, b, r - l, t - b}.Intersect({0, 0, width_, height_});
}

void Compositor::Render(World& world) {
    Camera* camera = Camera::Main(world);
    const View view = TakeView(camera);
    if (!(view == view_)) fullRedraw_ = true;
    view_ = view;

    frame_.Clear();
    if (camera) {
        pixelsPerUnit_ = camera->PixelsPerUnit();
        const Affine2 worldToScreen = WorldToScreen(*camera);
        screenToWorld_ = worldToScreen.Inverse();
        collector_.Collect(world, worldToScreen, ViewportPixels(), frame_);
        ComposeCameraImage(*camera, world.Time());
    }
    collector_.ForgetGoneTextures(frame_.items.size());

    const RectInt screen{0, 0, width_, height_};
    const RectInt dirty =
        (fullRedraw_ ? screen : FrameDiff::ChangedArea(previous_, frame_).Intersect(screen))
            .Union(unfinished_)
            .Intersect(screen);
    fullRedraw_ = false;
    drawn_ = 0;
    unfinished_ = {};
    changed_ = {};
    if (!dirty.Empty()) {
        TakeTouching(dirty);
        drawTime_ = world.Time();
        changed_ = DrawWithinBudget(dirty, drawTime_);
    }
    std::swap(previous_, frame_);  // what touching_ points into moves along with the items
}

void Compositor::DrawMore() {
    changed_ = {};
    if (unfinished_.Empty()) return;
    const RectInt rest = unfinished_;
    unfinished_ = {};
    changed_ = DrawWithinBudget(rest, drawTime_);
}

RectInt Compositor::DrawWithinBudget(const RectInt& area, double time) {
    if (budgetMs_ <= 0) {
        DrawRows(area, time);
        framebuffer_->Apply(area);
        return area;
    }
    // Bands of rows from the top of the screen down, until the budget is spent (at least one
    // band a call).
    constexpr int kBudgetRows = 16;
    const auto start = std::chrono::steady_clock::now();
    const int top = area.y + area.h;
    int bottom = top;
    while (bottom > area.y) {
        const int rows = std::min(kBudgetRows, bottom - area.y);
        bottom -= rows;
        DrawRows({area.x, bottom, area.w, rows}, time);
        const std::chrono::duration<double, std::milli> spent =
            std::chrono::steady_clock::now() - start;
        if (spent.count() >= budgetMs_) break;
    }
    const RectInt drawn{area.x, bottom, area.w, top - bottom};
    if (bottom > area.y) unfinished_ = {area.x, area.y, area.w, bottom - area.y};
    framebuffer_->Apply(drawn);
    return drawn;
}

Compositor::View Compositor::TakeView(Camera* camera) {
    View view;
    view.bar = barColour;
    view.clear = clearColour;
    view.shaders = Shaders::Generation();
    if (camera) {
        if (camera->ScreenWidth() != width_ || camera->ScreenHeight() != height_) {
            camera->SetScreenSize(width_, height_);
        }
        view.hasCamera = true;
        view.centre = camera->Centre();
        view.halfHeight = camera->HalfHeight();
        view.viewport = camera->GetViewport();
    }
    return view;
}

Affine2 Compositor::WorldToScreen(const Camera& camera) const {
    const float ppu = camera.PixelsPerUnit();
    const Viewport& vp = view_.viewport;
    return {ppu,
            0,
            0,
            ppu,
            vp.x + vp.width / 2 - view_.centre.x * ppu,
            vp.y + vp.height / 2 - view_.centre.y * ppu};
}

void Compositor::TakeTouching(const RectInt& dirty) {
    touching_.clear();
    for (const DrawItem& item : frame_.items) {
        if (item.bounds.Intersect(dirty).Empty()) continue;
        touching_.push_back(&item);
        // Here, before any band starts: the bands read the spans.
        item.texture->RefreshOpaqueSpans();
    }
    drawn_ = static_cast<int>(touching_.size());
}

void Compositor::DrawRows(const RectInt& dirty, double time) {
    const RectInt view = view_.hasCamera ? ViewportPixels() : RectInt{};
    const RunRasteriser::Target target{*framebuffer_, screenToWorld_, time};
    auto drawRows = [&](const RectInt& rows) {
        RunRasteriser::Fill(*framebuffer_, rows, view, barColour, clearColour);
        for (const DrawItem* item : touching_) {
            const RectInt area = item->bounds.Intersect(rows);
            if (!area.Empty()) RunRasteriser::Draw(*item, area, target);
        }
    };
    // Every row is drawn the same whichever band it falls in, so large redraws are split
    // into bands drawn at once, whatever their shaders (shaders only read what they are given).
    constexpr int kBandRows = 16, kParallelPixels = 16 * 1024;
    const int bands = std::min(dirty.h / kBandRows, 4 * BandWorkers::Available());
    if (bands < 2 || dirty.w * dirty.h < kParallelPixels) {
        drawRows(dirty);
    } else {
        workers_.Run(bands, [&](int band) {
            const int y0 = dirty.y + dirty.h * band / bands;
            const int y1 = dirty.y + dirty.h * (band + 1) / bands;
            drawRows({dirty.x, y0, dirty.w, y1 - y0});
        });
    }
}

void Compositor::ComposeCameraImage(const Camera& camera, double time) {
    const auto hooks = CameraImage::HooksOn(camera);
    if (hooks.empty()) {
        cameraImage_.Reset();
        return;
    }
    const RectInt view = ViewportPixels();
    cameraImage_.Compose(
        hooks, frame_, width_, height_,
        [&](Texture& into, const RectInt& area, const std::vector<const DrawItem*>& items) {
            RunRasteriser::Fill(into, area, view, barColour, clearColour);
            const RunRasteriser::Target target{into, screenToWorld_, time};
            for (const DrawItem* item : items) {
                const RectInt part = item->bounds.Intersect(area);
                if (!part.Empty()) RunRasteriser::Draw(*item, part, target);
            }
        });
}

void Compositor::CopyOverView(const Texture& source) {
    const RectInt view = view_.hasCamera ? ViewportPixels() : RectInt{0, 0, width_, height_};
    if (view.Empty() || source.Width() <= 0 || source.Height() <= 0) return;
    RunRasteriser::Stretch(source, *framebuffer_, view);
    framebuffer_->Apply(view);
    changed_ = changed_.Union(view);
    fullRedraw_ = true;
}

}  // namespace eng
