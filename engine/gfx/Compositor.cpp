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
    unfinished_.clear();
}

RectInt Compositor::ViewportPixels() const {
    const Viewport& v = view_.viewport;
    const int l = static_cast<int>(std::lround(v.x)), b = static_cast<int>(std::lround(v.y));
    const int r = static_cast<int>(std::lround(v.x + v.width));
    const int t = static_cast<int>(std::lround(v.y + v.height));
    return RectInt{l, b, r - l, t - b}.Intersect({0, 0, width_, height_});
}

void Compositor::Render(World& world) {
    std::swap(previous_, frame_);  // the last frame's items, to compare this one with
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
    covers_.resize(frame_.items.size());
    for (std::size_t i = 0; i < frame_.items.size(); ++i) {
        covers_[i] = RunRasteriser::CoveredWhole(frame_.items[i]);
    }

    const RectInt screen{0, 0, width_, height_};
    const bool whole = fullRedraw_;
    dirty_.Reset(screen);
    if (whole) {
        dirty_.Add(part_.Empty() ? screen : part_);
    } else {
        FrameDiff::ChangedAreas(previous_, frame_, dirty_);
    }
    // Rows a budget left undrawn are drawn with this frame's items.
    for (const RectInt& rest : unfinished_) dirty_.Add(rest);
    fullRedraw_ = false;
    cache_.Resize(width_, height_);
    under_.Resize(width_, height_);
    if (whole) {
        cache_.Forget();
        under_.Forget();
    }
    // A whole redraw draws every layer anyway; other frames keep what lies below their first
    // change of look in the cache, and draw again there only where texels changed.
    if (!dirty_.Empty() && !whole) FollowInCache();
    depth_ = whole ? 0 : cache_.Depth();
    drawTime_ = world.Time();
    unfinished_ = dirty_.Rects();
    drawn_ = 0;
    DrawUnfinished();
}

void Compositor::FollowInCache() {
    const std::size_t look = FrameDiff::FirstChangedLook(previous_, frame_);
    std::size_t texels = look;  // the first item below `look` whose texels changed
    for (std::size_t i = 0; i < look && texels == look; ++i) {
        if (!FrameDiff::TexelsChanged(previous_.items[i], frame_.items[i], frame_).Empty()) {
            texels = i;
        }
    }
    // Something moved (a brush chasing the finger over the canvas being painted): the cache
    // keeps the layers under it, and where texels changed its picture is drawn again (that
    // area is dirty already, so it is drawn in this frame). Only texels changed (paint laid
    // under a still board): they are drawn from the first changed item up, over the layers
    // below it, rather than every layer drawn again into the cache.
    const bool moved = look < frame_.items.size() || previous_.items.size() != frame_.items.size();
    cache_.Follow(moved ? look : texels);
    for (const auto& [id, cover] : cache_.LeftOut()) {
        if (!CoversFrom(cache_.Depth(), id, cover)) {
            cache_.Forget();
            break;
        }
    }
    // The layers under the first item painted in place (the paper under the free canvas)
    // keep a picture of their own, so that painting draws only the canvas again over them;
    // it follows the first item that changed in any way, look or texels.
    if (texels < look || look < under_.Depth()) under_.Follow(texels);
    for (const auto& [id, cover] : under_.LeftOut()) {
        if (!CoversFrom(under_.Depth(), id, cover)) {
            under_.Forget();
            break;
        }
    }
    for (std::size_t i = 0; i < cache_.Depth(); ++i) {
        const RectInt changed =
            FrameDiff::TexelsChanged(previous_.items[i], frame_.items[i], frame_);
        if (changed.Empty()) continue;
        cache_.Redraw(changed);
        dirty_.Add(changed);
    }
}

bool Compositor::CoversFrom(std::size_t from, std::uint64_t id, const RectInt& cover) const {
    for (std::size_t i = from; i < frame_.items.size(); ++i) {
        if (frame_.items[i].id == id) return covers_[i] == cover;
    }
    return false;
}

void Compositor::RenderPart(World& world, const RectInt& area) {
    part_ = area.Intersect({0, 0, width_, height_});
    if (part_.Empty()) return;
    collector_.TakeTextureChanges(false);
    fullRedraw_ = true;
    Render(world);
    collector_.TakeTextureChanges(true);
    part_ = {};
    fullRedraw_ = true;
}

void Compositor::DrawMore() {
    drawn_ = 0;
    DrawUnfinished();
}

void Compositor::DrawUnfinished() {
    changedRects_.clear();
    // With a budget, bands of rows from the top of each area down, until the budget is spent
    // (at least one band a call).
    constexpr int kBudgetRows = 16;
    const auto start = std::chrono::steady_clock::now();
    std::size_t done = 0;
    while (done < unfinished_.size()) {
        RectInt& area = unfinished_[done];
        RectInt drawn = area;
        if (budgetMs_ > 0 && area.h > kBudgetRows) {
            drawn = {area.x, area.y + area.h - kBudgetRows, area.w, kBudgetRows};
        }
        DrawArea(drawn, drawTime_, depth_);
        framebuffer_->Apply(drawn);
        changedRects_.push_back(drawn);
        area.h -= drawn.h;
        if (area.h == 0) ++done;
        if (budgetMs_ > 0) {
            const std::chrono::duration<double, std::milli> spent =
                std::chrono::steady_clock::now() - start;
            if (spent.count() >= budgetMs_) break;
        }
    }
    unfinished_.erase(unfinished_.begin(), unfinished_.begin() + static_cast<long>(done));
    if (unfinished_.empty()) cache_.FrameDrawn();
    changed_ = {};
    for (const RectInt& r : changedRects_) changed_ = changed_.Union(r);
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

void Compositor::DrawArea(const RectInt& dirty, double time, std::size_t depth) {
    const std::size_t from = depth <= frame_.items.size() ? depth : 0;
    touching_.clear();
    for (std::size_t i = from; i < frame_.items.size(); ++i) {
        const DrawItem& item = frame_.items[i];
        if (item.bounds.Intersect(dirty).Empty()) continue;
        touching_.push_back(&item);
        // Here, before any band starts: the bands read the spans.
        item.texture->RefreshOpaqueSpans();
    }
    drawn_ += static_cast<int>(touching_.size());
    const RunRasteriser::Target target{*framebuffer_, screenToWorld_, time};
    if (from == 0) {
        DrawItems(target, dirty, touching_, true);
        return;
    }
    // The layers below `depth` come from the cache (drawn into it where it has nothing yet);
    // only the items above are drawn over them.
    for (const RectInt& tiles : cache_.TakeMissing(dirty)) DrawCacheLayers(tiles, time, depth);
    cache_.CopyTo(*framebuffer_, dirty);
    DrawItems(target, dirty, touching_, false);
}

void Compositor::DrawCacheLayers(const RectInt& tiles, double time, std::size_t depth) {
    const std::size_t under = under_.Depth();
    std::size_t from = 0;
    if (under > 0 && under < depth) {
        // The layers under the one painted in place come from their own picture (drawn into
        // it where it has nothing yet), and only the layers from it up are drawn over them.
        const RunRasteriser::Target below{under_.Picture(), screenToWorld_, time};
        for (const RectInt& rest : under_.TakeMissing(tiles)) {
            const auto& items = BelowIn(rest, under);
            for (const DrawItem* item : items) item->texture->RefreshOpaqueSpans();
            DrawItems(below, rest, items, true);
            for (const auto& [i, cover] : covering_) {
                if (i >= under) under_.LeaveOut(frame_.items[i].id, cover);
            }
        }
        under_.CopyTo(cache_.Picture(), tiles);
        from = under;
    }
    const RunRasteriser::Target into{cache_.Picture(), screenToWorld_, time};
    const auto& items = BelowIn(tiles, depth, from);
    for (const DrawItem* item : items) item->texture->RefreshOpaqueSpans();
    DrawItems(into, tiles, items, from == 0);
    // What an item above the cache's layers covers was left out of its picture: that item is
    // drawn over it in every frame, as long as it covers the same pixels.
    for (const auto& [i, cover] : covering_) {
        if (i >= depth) cache_.LeaveOut(frame_.items[i].id, cover);
    }
}

const std::vector<const DrawItem*>& Compositor::BelowIn(const RectInt& area, std::size_t depth,
                                                        std::size_t from) {
    tileItems_.clear();
    for (std::size_t i = from; i < depth; ++i) {
        const DrawItem& item = frame_.items[i];
        if (!item.bounds.Intersect(area).Empty()) tileItems_.push_back(&item);
    }
    return tileItems_;
}

void Compositor::DrawItems(const RunRasteriser::Target& target, const RectInt& area,
                           const std::vector<const DrawItem*>& items, bool fill) {
    const RectInt view = view_.hasCamera ? ViewportPixels() : RectInt{};
    // Where an item above covers its pixels whole (the free canvas's white paper over the
    // frame and the backdrop), an item is not drawn: nothing of it would show. Every item of
    // the frame over the area is drawn there in this frame, into the cache's picture or over it.
    covering_.clear();
    for (std::size_t i = 0; i < frame_.items.size(); ++i) {
        if (!covers_[i].Intersect(area).Empty()) covering_.push_back({i, covers_[i]});
    }
    auto drawUncovered = [&](auto& self, const DrawItem& item, std::size_t k, const RectInt& part,
                             std::size_t from) -> void {
        for (std::size_t c = from; c < covering_.size(); ++c) {
            if (covering_[c].first <= k) continue;
            const RectInt hidden = covering_[c].second.Intersect(part);
            if (hidden.Empty()) continue;
            // What lies below, above, left and right of the hidden part.
            const RectInt around[4] = {
                {part.x, part.y, part.w, hidden.y - part.y},
                {part.x, hidden.Top(), part.w, part.Top() - hidden.Top()},
                {part.x, hidden.y, hidden.x - part.x, hidden.h},
                {hidden.Right(), hidden.y, part.Right() - hidden.Right(), hidden.h}};
            for (const RectInt& piece : around) {
                if (!piece.Empty()) self(self, item, k, piece, c + 1);
            }
            return;
        }
        RunRasteriser::Draw(item, part, target);
    };
    auto drawRows = [&](const RectInt& rows) {
        if (fill) RunRasteriser::Fill(target.framebuffer, rows, view, barColour, clearColour);
        for (const DrawItem* item : items) {
            const RectInt part = item->bounds.Intersect(rows);
            if (part.Empty()) continue;
            if (covering_.empty()) {
                RunRasteriser::Draw(*item, part, target);
            } else {
                const auto k = static_cast<std::size_t>(item - frame_.items.data());
                drawUncovered(drawUncovered, *item, k, part, 0);
            }
        }
    };
    // Every pixel is drawn the same whichever band it falls in, so large areas are split
    // into bands drawn at once, whatever their shaders (shaders only read what they are given).
    constexpr int kBandRows = 16, kParallelPixels = 16 * 1024;
    const int bands = std::min(area.h / kBandRows, 4 * BandWorkers::Available());
    if (bands < 2 || area.w * area.h < kParallelPixels) {
        drawRows(area);
    } else {
        workers_.Run(bands, [&](int band) {
            const int y0 = area.y + area.h * band / bands;
            const int y1 = area.y + area.h * (band + 1) / bands;
            drawRows({area.x, y0, area.w, y1 - y0});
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
    changedRects_.assign(1, changed_);
    fullRedraw_ = true;
}

}  // namespace eng
