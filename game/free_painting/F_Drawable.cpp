/*
 * Paints strokes into the canvas texture. Frames and fixed steps both call RunPaintingRoutine,
 * which takes the front point of the pointer trail, eases the brush object toward it, has
 * BrushCanvas stamp a line to it, writes the pixels back and drops the point once the brush is
 * near. TextureCreat supplies the tool's pixels before a stroke. The last single stamp is
 * remembered in repeat_ to spare repeated work, so code that changes the pixels or the tool's
 * texture has to clear it.
 */
#include "game/free_painting/F_Drawable.h"

#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "game/canvas/CanvasTexture.h"
#include "game/free_painting/MouseTracker.h"
#include "game/free_painting/ToolAtCanvasSize.h"
#include "game/shell/AudioManager.h"
#include "game/shell/UndoHistory.h"

namespace Paint {

namespace {

bool SameColour(Colour32 a, Colour32 b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

}  // namespace

void F_Drawable::OnCreate() {
    const eng::SpritePtr authored =
        drawable_spriteRendere ? drawable_spriteRendere->sprite : nullptr;
    SpriteRWidth = authored ? authored->rect.w : 0;
    if (SpriteRWidth <= 0) {
        eng::Log::Warning("F_Drawable on '" + Owner().Name() +
                          "': no authored canvas sprite to take the row width from; rows are " +
                          std::to_string(kCanvasWidth) + " pixels wide");
        // BrushCanvas is built with this row width, so it must not stay at zero.
        SpriteRWidth = kCanvasWidth;
    }
    if (!drawable_spriteRendere) {
        eng::Log::Warning("F_Drawable on '" + Owner().Name() +
                          "' has no sprite renderer to show the canvas; nothing will be seen");
    }
    drawable = this;
    drwable_Sprite = authored;
    drawable_texture = authored ? authored->texture : nullptr;

    drawable_texture = MakeCanvasTexture(Owner(), drawable_spriteRendere, kCanvasWidth,
                                         kCanvasHeight, kPixelsPerUnit, Reset_Colour,
                                         _TotalPixel_Color);
    canvas_ = std::make_unique<BrushCanvas>(drawable_texture, SpriteRWidth);
    // Nothing else writes the canvas but ResetCanvas and undo (both forget the marks), so
    // painted pixels are remembered across runs: a stroke writes each pixel once.
    canvas_->KeepPaintedAcrossCalls(true);
    history_ = UndoHistory::Of(GetWorld());
    // The callback holds a Ref instead of a plain pointer, so an undo after this component is gone
    // does nothing.
    recorder_ = std::make_unique<StrokeRecorder>([self = eng::Ref<F_Drawable>(this)] {
        if (F_Drawable* canvas = self.Get()) canvas->AfterUndo();
    });
    if (history_) canvas_->WatchWrites(recorder_.get());
    if (!Brush) {
        eng::Log::Warning("F_Drawable on '" + Owner().Name() +
                          "' has no brush object; trail points count as reached at once");
        warnedNoBrush_ = true;
    }
    // Comes last because ResetCanvas uses the texture, canvas_ and recorder_ made above.
    if (Reset_Canvas_On_Play) ResetCanvas();
}

void F_Drawable::ResetCanvas() {
    auto pixels = drawable_texture->Pixels();
    // The copy needs equal sizes. If they differ the pixels stay, though the marks and the undo
    // history are still dropped.
    if (pixels.size() == _TotalPixel_Color.size()) {
        std::memcpy(pixels.data(), _TotalPixel_Color.data(), pixels.size_bytes());
        drawable_texture->Apply();
    }
    // Marks kept from before the wipe would make the next stroke skip pixels that are blank again.
    canvas_->ForgetPainted();
    ClearRepeat();
    // A wiped picture has nothing to take back.
    recorder_->DropStroke();
    if (UndoHistory* history = history_.Get()) history->Clear();
    // The collider covers the canvas sprite, in the object's own units.
    Owner().AddComponent<eng::BoxCollider2D>(
        Vec2{kCanvasWidth / kPixelsPerUnit, kCanvasHeight / kPixelsPerUnit});
}

void F_Drawable::OnFrame() {
    RunPaintingRoutine();
}

void F_Drawable::OnFixedStep() {
    RunPaintingRoutine();
}

void F_Drawable::EndStroke(std::deque<eng::Vec3>& trail) {
    // Zero stands for "no stroke under way"; RunPaintingRoutine tests for it to choose where a
    // line starts.
    endPoint = {0, 0};
    trail.clear();
}

// One run handles at most one trail point, so a long trail is worked off over several runs.
void F_Drawable::RunPaintingRoutine() {
    lastRun_ = {};
    ++totals_.runs;
    // The working pixels are the texture's own: nothing is copied out.
    Pixel_Cur_colors = drawable_texture->Pixels();
    MouseTracker* tracker = MouseTracker::Instance();
    if (!tracker) {
        if (!warnedNoTracker_) {
            warnedNoTracker_ = true;
            eng::Log::Warning("F_Drawable: the scene has no pointer trail; nothing is painted");
        }
        return;
    }
    std::deque<eng::Vec3>& trail = tracker->checkpoints;
    const eng::Input& input = GetWorld().GetInput();
    // This also holds while the button is simply up. The trail is emptied, so the run ends at the
    // check below, and whatever follows that check runs with the button held.
    if (input.GetMouseButtonUp(0) || !input.GetMouseButton(0)) {
        EndStroke(trail);
        recorder_->EndStroke(history_.Get());
        no_drawing_on_current_drag = false;
    }
    if (trail.empty()) return;

    const eng::Camera* camera = eng::Camera::Main(GetWorld());
    if (!camera) {
        if (!warnedNoCamera_) {
            warnedNoCamera_ = true;
            eng::Log::Warning("F_Drawable: the scene has no main camera; nothing is painted");
        }
        return;
    }
    const eng::Vec3 w = camera->ScreenToWorldPoint(input.MousePosition());
    if (input.GetMouseButton(0) && !no_drawing_on_current_drag) {
        mouse_was_previously_held_down = true;
        // Leaving the canvas ends drawing for the whole drag: the flag stays set until the button
        // is up, even if the pointer comes back.
        if (!eng::Physics2D::OverlapPoint(GetWorld(), {w.x, w.y}, Drawing_Layers)) {
            EndStroke(trail);
            if (mouse_was_previously_held_down) no_drawing_on_current_drag = true;
            return;
        }
        if (input.GetMouseButtonDown(0)) PlayTouchSound(GetWorld(), TouchKind::StrokeStart);
        // A new stroke starts at the pointer instead of being joined to the end of the previous
        // one.
        if (endPoint == Vec2{0, 0}) startPoint = WorldToPixelCoordinates({w.x, w.y});
        const eng::Vec3 c = trail.front();
        if (Brush) {
            // The brush covers a fixed share of the remaining way per run, so the same point can
            // stay in front for several runs.
            const eng::Vec3 p = Brush->Position();
            Brush->SetPosition({p.x + (c.x - p.x) * kBrushCatchUp,
                                p.y + (c.y - p.y) * kBrushCatchUp,
                                p.z + (c.z - p.z) * kBrushCatchUp});
        }
        // The line goes to the trail point, not to the eased brush, so the paint does not lag
        // behind with the brush.
        endPoint = WorldToPixelCoordinates({c.x, c.y});
        ColourBetween(startPoint, endPoint, Pen_Width, Pen_Colour);
        lastRun_.drew = true;
    }
    ApplyMarkedPixelChanges();
    lastRun_.wroteBack = true;
    // The next line starts where this one ended, which leaves no gap. If the same point is still
    // in front, that line has no length and becomes a single stamp.
    startPoint = endPoint;

    const eng::Vec3 c = trail.front();
    if (!Brush) {
        trail.pop_front();
        return;
    }
    const eng::Vec3 b = Brush->Position();
    const float dx = b.x - c.x, dy = b.y - c.y;
    // Only x and y count, so a brush at another depth still reaches its point.
    if (std::sqrt(dx * dx + dy * dy) < kReachedDistance) trail.pop_front();
}

void F_Drawable::ColourBetween(Vec2 start_point, Vec2 end_point, std::int32_t width,
                               Colour32 color) {
    const float dx = start_point.x - end_point.x, dy = start_point.y - end_point.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    Vec2 u{0, 0};
    // The unit vector points from the end back to the start, and both ends are moved by it. From
    // (10, 5) to (20, 5) it is (-1, 0), so the stamps run from (9, 5) to (19, 5). For a line
    // without length it stays zero.
    if (d > 0.00001f) u = {(start_point.x - end_point.x) / d, (start_point.y - end_point.y) / d};
    const Vec2 s{start_point.x + u.x, start_point.y + u.y};
    const Vec2 e{end_point.x + u.x, end_point.y + u.y};
    // The spacing as a fraction of the line, so a longer line takes smaller steps.
    const float step = kStampSpacing / d;

    // A single stamp where the last line was that same stamp, and nothing painted since:
    // the pixels under it already hold what it would write.
    const bool single = d == 0;
    // The tool's pixels are not compared here; TextureCreat clears repeat_ when they change.
    if (single && repeat_.valid && repeat_.at.x == s.x && repeat_.at.y == s.y &&
        repeat_.width == width && SameColour(repeat_.pen, color) &&
        repeat_.kind == _CurrentUsedType) {
        lastRun_.repeated = true;
        return;
    }
    // Picks write _CurrentUsedType directly, so the canvas learns of a new kind only here, just
    // before it paints.
    if (canvas_->ToolKind() != _CurrentUsedType) canvas_->SetToolKind(_CurrentUsedType);
    canvas_->StampLine(s, e, step, width, ToColourF(color));
    // A line with length stores false as the first field, so it does not count as a stamp to skip.
    repeat_ = {single, s, width, color, _CurrentUsedType};
}

void F_Drawable::MarkPixelsToColour(Vec2 center_pixel, std::int32_t pen_thickness,
                                    ColourF color_of_pen) {
    // These pixels may cover the remembered stamp, which must then be painted again when asked
    // for.
    ClearRepeat();
    if (canvas_->ToolKind() != _CurrentUsedType) canvas_->SetToolKind(_CurrentUsedType);
    canvas_->MarkPixelsToColour(center_pixel, pen_thickness, color_of_pen);
}

void F_Drawable::MarkPixelToChange(std::int32_t x, std::int32_t y, ColourF color) {
    ClearRepeat();
    if (canvas_->ToolKind() != _CurrentUsedType) canvas_->SetToolKind(_CurrentUsedType);
    canvas_->MarkPixelToChange(x, y, color);
}

void F_Drawable::ApplyMarkedPixelChanges() {
    lastRun_.call = canvas_->ApplyMarkedPixelChanges();
    ++totals_.writeBacks;
    totals_.pixelsWritten += lastRun_.call.pixelsWritten;
    totals_.toolPixelsRead += lastRun_.call.toolPixelsRead;
    totals_.stamps += lastRun_.call.stamps;
    totals_.stampsSampled += lastRun_.call.stampsSampled;
    // Adds the area of the changed rectangle, not the pixels written: 10 by 4 adds 40 even if few
    // of them changed. The cast comes before the product, so it is worked out in 64 bits.
    totals_.changedPixels +=
        static_cast<std::int64_t>(lastRun_.call.changed.w) * lastRun_.call.changed.h;
    // The view into the texture's pixels is taken anew at each run and not kept in between.
    Pixel_Cur_colors = {};
}

// Undo changes pixels that the canvas still has marked as painted; without this, painting there
// again would be skipped.
void F_Drawable::AfterUndo() {
    canvas_->ForgetPainted();
    ClearRepeat();
}

void F_Drawable::SetPenBrush(PaintUtility::ColourObjType ColorType) {
    _CurrentUsedType = ColorType;
}

void F_Drawable::TextureCreat(eng::TexturePtr texture, std::string_view usedBy) {
    const int w = drawable_texture->Width(), h = drawable_texture->Height();
    // The target is made again only when the canvas size differs; otherwise the same object is
    // reused.
    if (!Cam_2 || Cam_2->Width() != w || Cam_2->Height() != h) {
        Cam_2 = std::make_shared<eng::RenderTarget>(w, h);
    } else {
        Cam_2->Release();
    }
    CamSprite = CamSpriteRend ? CamSpriteRend->sprite : nullptr;
    if (CamSpriteRend) {
        const eng::MaterialPtr m = CamSpriteRend->material();
        m->SetTexture(kToolTextureProperty, texture);
        m->SetVector(kTilingProperty, kToolTiling);
    }
    if (texture) {
        // Stretched once and kept: picking the same grain or pattern again costs no blit.
        CreatTexForBg = ToolAtCanvasSize::Of(texture, w, h);
    } else {
        eng::Log::Warning("F_Drawable: swatch '" + std::string(usedBy) +
                          "' has no grain or pattern texture; its strokes are transparent");
        Cam_2->Create();  // a fresh target is transparent
        // ReadPixels copies from the active target, so Cam_2 has to be made active first.
        eng::RenderTarget::SetActive(Cam_2.get());
        CreatTexForBg = std::make_shared<eng::Texture>(Cam_2->Width(), Cam_2->Height());
        eng::RenderTarget::ReadPixels(*CreatTexForBg, {0, 0, Cam_2->Width(), Cam_2->Height()}, 0,
                                      0);
        CreatTexForBg->Apply();
    }
    _patternTexPixel = CreatTexForBg->GetPixels();
    // The same stamp with a new grain writes other pixels, so it no longer counts as a repeat.
    ClearRepeat();
    canvas_->SetToolPixels(_patternTexPixel);
}

// The placement is built for each call from the current matrix, scale and sprite, so a moved or
// scaled canvas needs no refresh. Without a renderer or sprite the sizes are passed as 0.
Vec2 F_Drawable::WorldToPixelCoordinates(Vec2 world_position) const {
    BrushCanvas::Placement placement;
    placement.worldToLocal = Owner().WorldMatrix().Inverse();
    const eng::SpritePtr shown = drawable_spriteRendere ? drawable_spriteRendere->sprite : nullptr;
    placement.spriteWidth = shown ? static_cast<float>(shown->rect.w) : 0;
    placement.spriteHeight = shown ? static_cast<float>(shown->rect.h) : 0;
    placement.boundsWidth =
        drawable_spriteRendere ? drawable_spriteRendere->WorldBounds().Size().x : 0;
    placement.scaleX = Owner().LocalScale().x;
    return BrushCanvas::WorldToPixelCoordinates(world_position, placement);
}

}  // namespace Paint
