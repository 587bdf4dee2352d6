#pragma once
// The piece canvas of brush painting: a 1024 x 1024 texture shown by the drawing board's
// sprite renderer. While the child holds the pointer down over a piece of the picture it
// stamps the brush there, or along the line from the last stamp of the same drag; the pixel
// work itself is done by BrushCanvas, which uploads only the box of the pixels a call gave a
// new value, and remembers what it painted from one call to the next.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/physics/Collider2D.h"
#include "game/canvas/BrushCanvas.h"
#include "game/canvas/StrokeRecorder.h"
#include "game/shell/PaintUtility.h"

namespace eng {
class SpriteRenderer;
class ZoomView;
}  // namespace eng

namespace Paint {

class UndoHistory;

class Fill_Drawable : public eng::Component {
public:
    static constexpr int kCanvasSize = 1024;
    static constexpr float kPixelsPerUnit = 100;

    // The brush operation the frame hook calls with the pointer's world position.
    using Brush_Function = std::function<void(Vec2 world_position)>;

    Colour32 Pen_Colour{0, 0, 0, 0};
    std::int32_t Pen_Width = 3;
    Brush_Function current_brush;
    eng::LayerMask Drawing_Layers{};
    bool Reset_Canvas_On_Play = true;
    ColourF Reset_Colour{0, 0, 0, 0};
    static inline Fill_Drawable* drawable = nullptr;  // kept for the editor; nothing uses it
    eng::SpriteRenderer* drawable_spriteRendere = nullptr;
    eng::SpritePtr drwable_Sprite;
    eng::TexturePtr drawable_texture;
    Vec2 previous_drag_position{0, 0};
    // The clearing image, as the texture's own bytes (Reset_Colour rounded once): a wipe is a
    // copy, and the canvas keeps 4 MB for it rather than 16 MB of float colours.
    std::vector<Colour32> _TotalPixel_Color;

private:
    ColourF transparent{0, 0, 0, 0};

public:
    // The painted texture's pixels during a brush call (a view: stamps write in place).
    std::span<Colour32> Pixel_Cur_colors;
    bool mouse_held_down = false;
    bool mouse_was_previously_held_down = false;
    bool no_drawing_on_current_drag = false;
    eng::SpriteRenderer* _B_G_SpriteRendere = nullptr;
    eng::SpritePtr _B_G_Sprite;
    eng::TexturePtr _B_G_Texture;
    eng::TexturePtr _paternTexture;
    PaintUtility::ColourObjType _CurrentUsedType = PaintUtility::ColourObjType::Crayon;
    std::vector<Colour32> _patternTexPixel;

private:
    eng::TexturePtr ColorspTex;

public:
    void OnCreate() override;
    void OnFrame() override;

    void PenBrush(Vec2 world_point);
    void SetPenBrush(PaintUtility::ColourObjType ColorType);
    void CreatBGtex(eng::TexturePtr texture);
    void SelectTarget(eng::SpriteRenderer* renderer);
    void ResetCanvas();
    void ColourBetween(Vec2 start_point, Vec2 end_point, std::int32_t width, ColourF color);
    void MarkPixelsToColour(Vec2 center_pixel, std::int32_t pen_thickness, ColourF color_of_pen);
    void MarkPixelToChange(std::int32_t x, std::int32_t y, ColourF color);
    void ApplyMarkedPixelChanges();
    Vec2 WorldToPixelCoordinates(Vec2 world_position);

    // Some pixel holds paint: anything but the clear canvas and the eraser's white.
    bool ShowsPaint() const;

    // What the last brush call changed, for tests and measurements.
    const BrushCanvas::CallStats& LastBrushCall() const { return lastCall_; }

private:
    // Stamps (or continues the stroke) at a screen point if it lies on a piece; a press off
    // every piece paints nothing until the finger lifts.
    void BrushAtScreenPoint(Vec2 screen);
    void DrawSpriteSeter();
    // Row width of element numbers: the whole part of the shown sprite's rectangle width.
    int ShownWidth() const;
    // Points the pixel core at the texture painted into, with the current row width.
    void SyncCanvas();

    // After an undo put old pixels back.
    void AfterUndo();
    // The zoom view moving the canvas, if any.
    const eng::ZoomView* ZoomViewOver();

    std::unique_ptr<BrushCanvas> canvas_;
    // Each stroke, from press to release, is one step of the scene's undo history (when the
    // scene has one).
    eng::Ref<UndoHistory> history_;
    std::unique_ptr<StrokeRecorder> recorder_;
    BrushCanvas::CallStats lastCall_;
    bool warnedNoCamera_ = false;
    bool zoomLooked_ = false;
    std::vector<eng::Ref<eng::ZoomView>> zoomViews_;
};

}  // namespace Paint
