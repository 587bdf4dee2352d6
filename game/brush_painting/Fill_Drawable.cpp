/*
 * Paints strokes into the canvas texture while the pointer is held. OnFrame passes screen points
 * to BrushAtScreenPoint, which tests them against the drawing layers and calls current_brush;
 * PenBrush then marks a dot or a segment through BrushCanvas and applies it. SyncCanvas creates
 * that BrushCanvas on first use and keeps its target and tool kind current, so methods that mark
 * pixels call it first. A previous_drag_position of (0, 0) stands for "no earlier point", which
 * makes the next brush call start with a dot.
 */
#include "game/brush_painting/Fill_Drawable.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/ZoomView.h"
#include "game/canvas/CanvasPaint.h"
#include "game/canvas/CanvasTexture.h"
#include "game/shell/UndoHistory.h"

namespace Paint {

void Fill_Drawable::OnCreate() {
    history_ = UndoHistory::Of(GetWorld());
    // The callback checks a reference instead of capturing a bare pointer, so it does nothing once
    // this component is gone.
    recorder_ = std::make_unique<StrokeRecorder>([self = eng::Ref<Fill_Drawable>(this)] {
        if (Fill_Drawable* canvas = self.Get()) canvas->AfterUndo();
    });
    if (!drawable_spriteRendere) {
        eng::Log::Warning("Fill_Drawable on '" + Owner().Name() +
                          "' has no sprite renderer to show the canvas; nothing will be painted");
    }
    drwable_Sprite = drawable_spriteRendere ? drawable_spriteRendere->sprite : nullptr;
    drawable_texture = drwable_Sprite ? drwable_Sprite->texture : nullptr;
    current_brush = [this](Vec2 world_position) { PenBrush(world_position); };

    // Must come before ResetCanvas, which copies _TotalPixel_Color into this texture.
    drawable_texture = MakeCanvasTexture(Owner(), drawable_spriteRendere, kCanvasSize, kCanvasSize,
                                         kPixelsPerUnit, Reset_Colour, _TotalPixel_Color);
    if (Reset_Canvas_On_Play) ResetCanvas();
}

void Fill_Drawable::ResetCanvas() {
    if (!drawable_texture) return;
    auto pixels = drawable_texture->Pixels();
    // The copy below writes as many pixels as the clearing image holds, so a smaller texture would
    // be overrun.
    if (pixels.size() != _TotalPixel_Color.size()) {
        eng::Log::Warning("Fill_Drawable: the clearing image holds " +
                          std::to_string(_TotalPixel_Color.size()) + " pixels but the texture " +
                          std::to_string(pixels.size()) + "; the canvas is left as it is");
        return;
    }
    std::copy(_TotalPixel_Color.begin(), _TotalPixel_Color.end(), pixels.begin());
    drawable_texture->Apply();
    // The canvas remembers which pixels it has painted and does not write them again. After a wipe
    // that memory is stale, and new strokes would leave holes where old ones had been.
    if (canvas_) canvas_->ForgetPainted();
    // A wiped picture has nothing to take back.
    if (recorder_) recorder_->DropStroke();
    if (UndoHistory* history = history_.Get()) history->Clear();
}

void Fill_Drawable::AfterUndo() {
    // Undo has put older pixels back, so the memory of painted ones is stale here as well.
    if (canvas_) canvas_->ForgetPainted();
}

void Fill_Drawable::OnFrame() {
    if (no_drawing_on_current_drag) previous_drag_position = {0, 0};
    const eng::Input& input = GetWorld().GetInput();
    mouse_held_down = input.GetMouseButton(0);

    if (!mouse_held_down) {
        // Runs on every frame with the button up, not just on the one where it is released.
        if (recorder_) recorder_->EndStroke(history_.Get());
        no_drawing_on_current_drag = false;
        previous_drag_position = {0, 0};
    } else {
        // A press and its first move can arrive in one frame: the stroke still starts where
        // the finger landed, then runs on to where it is now.
        if (input.GetMouseButtonDown(0) && !(input.PressPosition() == input.MousePosition())) {
            BrushAtScreenPoint(input.PressPosition());
        }
        // Tested after the press point above, which may have landed off the canvas and set the
        // flag; the move is then not painted either.
        if (!no_drawing_on_current_drag) BrushAtScreenPoint(input.MousePosition());
    }
    // Has to stay last: BrushAtScreenPoint reads the previous frame's value to tell a new press
    // from a running drag.
    mouse_was_previously_held_down = mouse_held_down;
}

void Fill_Drawable::BrushAtScreenPoint(Vec2 screen) {
    const eng::Camera* camera = eng::Camera::Main(GetWorld());
    if (!camera && !warnedNoCamera_) {
        warnedNoCamera_ = true;
        eng::Log::Warning("Fill_Drawable: the scene has no main camera; nothing is painted");
    }
    const eng::Vec3 world = camera ? camera->ScreenToWorldPoint(screen) : eng::Vec3{};
    const Vec2 point{world.x, world.y};
    if (camera && eng::Physics2D::OverlapPoint(GetWorld(), point, Drawing_Layers)) {
        current_brush(point);
        GetWorld().GetInput().MarkPressUsed();
    } else {
        // Forgetting the last point makes a drag that leaves the canvas and returns begin with a
        // fresh dot, not a line across the gap.
        previous_drag_position = {0, 0};
        // A press that begins off the canvas blocks painting until the button is released, even if
        // the drag then enters the canvas. A drag that began on it may leave and come back.
        if (!mouse_was_previously_held_down) no_drawing_on_current_drag = true;
    }
}

void Fill_Drawable::PenBrush(Vec2 world_point) {
    const Vec2 pixel = WorldToPixelCoordinates(world_point);
    // Comes before the test because it is what creates canvas_; without a texture there is none.
    SyncCanvas();
    if (!canvas_) return;
    Pixel_Cur_colors = drawable_texture->Pixels();
    const ColourF pen = ToColourF(Pen_Colour);
    // A stroke through pixels (100, 100) and (140, 100) first marks a dot at (100, 100), then on
    // the next call a segment from there to (140, 100), so fast moves leave no gaps.
    if (previous_drag_position == Vec2{0, 0}) {
        MarkPixelsToColour(pixel, Pen_Width, pen);
    } else {
        ColourBetween(previous_drag_position, pixel, Pen_Width, pen);
    }
    ApplyMarkedPixelChanges();
    previous_drag_position = pixel;
}

// Only records the kind; the canvas learns of it at the next SyncCanvas.
void Fill_Drawable::SetPenBrush(PaintUtility::ColourObjType ColorType) {
    _CurrentUsedType = ColorType;
    current_brush = [this](Vec2 world_position) { PenBrush(world_position); };
}

void Fill_Drawable::CreatBGtex(eng::TexturePtr texture) {
    ColorspTex = texture;
    _B_G_Sprite = _B_G_SpriteRendere ? _B_G_SpriteRendere->sprite : nullptr;
    // Both sides must reach kCanvasSize, because a square of that size is cut out below: 512 x
    // 2048 is refused for its width. ColorspTex already holds the refused texture by then, but
    // _patternTexPixel and the canvas keep the old pixels.
    if (!texture || texture->Width() < kCanvasSize || texture->Height() < kCanvasSize) {
        eng::Log::Warning(
            texture
                ? "Fill_Drawable: tool texture '" + texture->Name() + "' is " +
                      std::to_string(texture->Width()) + " x " + std::to_string(texture->Height()) +
                      ", smaller than the 1024 x 1024 canvas; the previous grain or pattern "
                      "stays"
                : std::string("Fill_Drawable: no grain or pattern texture was given; the "
                              "previous one stays"));
        return;
    }
    _B_G_Sprite = eng::Sprite::Create(texture, {0, 0, kCanvasSize, kCanvasSize}, {0.5f, 0.5f},
                                      kPixelsPerUnit);
    _B_G_Texture = _B_G_Sprite->texture;
    _patternTexPixel = _B_G_Texture->GetPixels();
    // If no canvas can be made yet, the pixels wait in _patternTexPixel and SyncCanvas hands them
    // over when it creates one.
    SyncCanvas();
    if (canvas_) canvas_->SetToolPixels(_patternTexPixel);
}

void Fill_Drawable::SelectTarget(eng::SpriteRenderer* renderer) {
    drawable_spriteRendere = renderer;
    DrawSpriteSeter();
}

// Only re-reads the renderer's sprite and texture. The BrushCanvas is moved to them by the next
// SyncCanvas.
void Fill_Drawable::DrawSpriteSeter() {
    drwable_Sprite = drawable_spriteRendere ? drawable_spriteRendere->sprite : nullptr;
    drawable_texture = drwable_Sprite ? drwable_Sprite->texture : nullptr;
}

// This and the two methods below only mark pixels; ApplyMarkedPixelChanges has to follow, as in
// PenBrush.
void Fill_Drawable::ColourBetween(Vec2 start_point, Vec2 end_point, std::int32_t width,
                                  ColourF color) {
    SyncCanvas();
    if (canvas_) canvas_->ColourBetween(start_point, end_point, width, color);
}

void Fill_Drawable::MarkPixelsToColour(Vec2 center_pixel, std::int32_t pen_thickness,
                                       ColourF color_of_pen) {
    SyncCanvas();
    if (canvas_) canvas_->MarkPixelsToColour(center_pixel, pen_thickness, color_of_pen);
}

void Fill_Drawable::MarkPixelToChange(std::int32_t x, std::int32_t y, ColourF color) {
    SyncCanvas();
    if (canvas_) canvas_->MarkPixelToChange(x, y, color);
}

// Does not sync first, so the marks are applied to the target they were made on, even if another
// was selected in between.
void Fill_Drawable::ApplyMarkedPixelChanges() {
    if (canvas_) lastCall_ = canvas_->ApplyMarkedPixelChanges();
    Pixel_Cur_colors = {};
}

Vec2 Fill_Drawable::WorldToPixelCoordinates(Vec2 world_position) {
    BrushCanvas::Placement placement;
    // Computed afresh on each call, so the mapping follows the object when it moves or scales.
    placement.worldToLocal = Owner().WorldMatrix().Inverse();
    const eng::SpritePtr shown = drawable_spriteRendere ? drawable_spriteRendere->sprite : nullptr;
    placement.spriteWidth = shown ? static_cast<float>(shown->rect.w) : 0;
    placement.spriteHeight = shown ? static_cast<float>(shown->rect.h) : 0;
    placement.boundsWidth =
        drawable_spriteRendere ? drawable_spriteRendere->WorldBounds().Size().x : 0;
    placement.scaleX = Owner().LocalScale().x;
    // Zoomed in, the canvas's bounds and scale grow with the board while its local space
    // already undoes the zoom: the pixels are those of the picture's own 1x world position under
    // the finger.
    if (const eng::ZoomView* view = ZoomViewOver()) {
        // At zoom 2 a canvas 10 units wide has bounds 20 wide, and the division gives 10 again.
        placement.boundsWidth /= view->Zoom();
        placement.scaleX = view->HomeLocalScale(Owner()).x;
    }
    return BrushCanvas::WorldToPixelCoordinates(world_position, placement);
}

const eng::ZoomView* Fill_Drawable::ZoomViewOver() {
    // The scene's views are made with it: looked up at the first brush call (everything has
    // started by then), not at every one.
    if (!zoomLooked_) {
        // Set even if no view is found, so the scene is searched once; a view created later is not
        // noticed.
        zoomLooked_ = true;
        for (eng::ZoomView* view : GetWorld().FindAll<eng::ZoomView>(true)) {
            zoomViews_.emplace_back(view);
        }
    }
    for (const eng::Ref<eng::ZoomView>& ref : zoomViews_) {
        const eng::ZoomView* view = ref.Get();
        // The list is never refreshed, so each entry is checked for being alive, active and in
        // charge of this object. The first match wins.
        if (view && view->Owner().ActiveInHierarchy() && !view->Owner().IsBeingDestroyed() &&
            view->Moves(Owner())) {
            return view;
        }
    }
    return nullptr;
}

bool Fill_Drawable::ShowsPaint() const {
    return drawable_texture && CanvasShowsPaint(drawable_texture->Pixels());
}

// The sprite's width goes first because the canvas takes it as its stride; the texture's width
// serves only when no sprite is shown.
int Fill_Drawable::ShownWidth() const {
    if (drawable_spriteRendere && drawable_spriteRendere->sprite) {
        return drawable_spriteRendere->sprite->rect.w;
    }
    return drawable_texture ? drawable_texture->Width() : 0;
}

void Fill_Drawable::SyncCanvas() {
    if (!drawable_texture) return;
    if (!canvas_) {
        canvas_ = std::make_unique<BrushCanvas>(drawable_texture, ShownWidth());
        // Only the wipe and undo write the canvas besides its strokes (and both forget the
        // marks), so painted pixels are remembered from one brush call to the next: a stroke
        // going over its own paint writes nothing again.
        canvas_->KeepPaintedAcrossCalls(true);
        if (history_ && recorder_) canvas_->WatchWrites(recorder_.get());
        // Covers a tool texture that was chosen before the canvas existed.
        if (!_patternTexPixel.empty()) canvas_->SetToolPixels(_patternTexPixel);
    } else if (canvas_->Target() != drawable_texture || canvas_->Stride() != ShownWidth()) {
        // Reached when another picture has been selected, or when the shown sprite has changed its
        // width.
        canvas_->SetTarget(drawable_texture, ShownWidth());
    }
    // Compared first because this runs several times per brush call, and the kind is passed on
    // only when it differs.
    if (canvas_->ToolKind() != _CurrentUsedType) canvas_->SetToolKind(_CurrentUsedType);
}

}  // namespace Paint
