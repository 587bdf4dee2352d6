#pragma once
// The free-painting canvas: a blank 950 x 750 texture on which the child paints freely. A
// visible brush object chases the front of the pointer trail (MouseTracker), closing nine
// tenths of the gap at every run, while each run paints a line of stamps 9 pixels apart from
// the previous trail point to the front one. The painting routine runs once per frame and
// once per fixed step.
//
// The pixel work is BrushCanvas's, with columns outside the canvas clipped: it writes each
// changed pixel once, reads nothing it does not need and uploads only the changed rectangle.
// Pixel_Cur_colors is a view of the texture's own pixels, so nothing is copied out or back.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/physics/Collider2D.h"
#include "game/canvas/BrushCanvas.h"
#include "game/canvas/StrokeRecorder.h"
#include "game/shell/PaintUtility.h"

namespace eng {
class Object;
class SpriteRenderer;
}  // namespace eng

namespace Paint {

class UndoHistory;

class F_Drawable : public eng::Component {
public:
    static constexpr int kCanvasWidth = 950;
    static constexpr int kCanvasHeight = 750;
    static constexpr float kPixelsPerUnit = 100;
    static constexpr float kStampSpacing = 9;
    static constexpr float kBrushCatchUp = 0.9f;  // of the gap to the trail's front, per run
    static constexpr float kReachedDistance = 0.5f;
    static constexpr Vec4 kToolTiling{5, 5, 0, 0};
    static constexpr const char* kToolTextureProperty = "_BaseTex";
    static constexpr const char* kTilingProperty = "_Tiling";

    using Brush_Function = std::function<void(Vec2 world_position)>;

    Colour32 Pen_Colour{0, 0, 0, 0};
    std::int32_t Pen_Width = 3;
    Brush_Function current_brush;  // kept for the editor; nothing uses it
    eng::LayerMask Drawing_Layers{};
    bool Reset_Canvas_On_Play = true;
    ColourF Reset_Colour{0, 0, 0, 0};
    static inline F_Drawable* drawable = nullptr;
    eng::SpriteRenderer* drawable_spriteRendere = nullptr;
    eng::SpritePtr drwable_Sprite;
    eng::TexturePtr drawable_texture;
    Vec2 previous_drag_position{0, 0};  // kept for the editor; nothing uses it
    std::vector<Colour32> _TotalPixel_Color;
    // The canvas pixels during a run (a view: stamps write in place).
    std::span<Colour32> Pixel_Cur_colors;
    bool mouse_held_down = false;  // kept for the editor; nothing uses it
    bool mouse_was_previously_held_down = false;
    bool no_drawing_on_current_drag = false;
    eng::TexturePtr _paternTexture;
    PaintUtility::ColourObjType _CurrentUsedType = PaintUtility::ColourObjType::Crayon;
    std::vector<Colour32> _patternTexPixel;
    eng::Object* Brush = nullptr;
    Vec2 startPoint{0, 0};
    Vec2 endPoint{0, 0};
    eng::SpriteRenderer* CamSpriteRend = nullptr;
    eng::SpritePtr CamSprite;
    eng::TexturePtr CamTex;
    std::shared_ptr<eng::RenderTarget> Cam_2;

private:
    eng::TexturePtr CreatTexForBg;

public:
    Colour32 BrushColor{};

private:
    std::int32_t SpriteRWidth = 0;

public:
    // What one run of the painting routine did, for tests and measurements.
    struct RunStats {
        bool drew = false;        // a line was stamped
        bool wroteBack = false;   // the run reached the write-back
        bool repeated = false;    // the line repeated the last stamp exactly: nothing to write
        BrushCanvas::CallStats call;
    };

    void OnCreate() override;
    void OnFrame() override;
    void OnFixedStep() override;

    void ResetCanvas();
    void SetPenBrush(PaintUtility::ColourObjType ColorType);
    // Grain or pattern pixels: the texture stretched over the whole canvas (bilinear, kept by
    // ToolAtCanvasSize); CamSpriteRend's material takes the texture and the tiling. An absent
    // texture gives transparent pixels (through Cam_2) and one warning naming `usedBy` (the
    // swatch that asked).
    void TextureCreat(eng::TexturePtr texture, std::string_view usedBy = {});

    // A line of stamps 9 pixels apart, moved one pixel back toward its start.
    void ColourBetween(Vec2 start_point, Vec2 end_point, std::int32_t width, Colour32 color);
    void MarkPixelsToColour(Vec2 center_pixel, std::int32_t pen_thickness, ColourF color_of_pen);
    void MarkPixelToChange(std::int32_t x, std::int32_t y, ColourF color);
    void ApplyMarkedPixelChanges();
    Vec2 WorldToPixelCoordinates(Vec2 world_position) const;

    // Every run since creation, summed: what the canvas touched against what it changed.
    struct RunTotals {
        std::int64_t runs = 0;
        std::int64_t writeBacks = 0;       // runs that reached the write-back
        std::int64_t pixelsWritten = 0;    // canvas pixels, each once per run
        std::int64_t toolPixelsRead = 0;   // grain or pattern pixels read
        std::int64_t changedPixels = 0;    // the changed rectangles' areas, summed
        std::int64_t stamps = 0;
        std::int64_t stampsSampled = 0;    // resolved sample by sample, not by the tables
    };

    // The routine both hooks run.
    void RunPaintingRoutine();
    const RunStats& LastRun() const { return lastRun_; }
    const RunTotals& Totals() const { return totals_; }
    int RowStride() const { return SpriteRWidth; }

private:
    // The trail was given up: cleared, no stroke in progress.
    void EndStroke(std::deque<eng::Vec3>& trail);
    void ClearRepeat() { repeat_ = {}; }
    // After an undo put old pixels back: nothing painted is remembered any more.
    void AfterUndo();

    std::unique_ptr<BrushCanvas> canvas_;
    // Each stroke, from press to release, is one step of the scene's undo history (when the
    // scene has one).
    eng::Ref<UndoHistory> history_;
    std::unique_ptr<StrokeRecorder> recorder_;
    RunStats lastRun_;
    RunTotals totals_;
    // The last line, when it was a single stamp and nothing has been painted since: the
    // same stamp again writes the same pixels.
    struct LastStamp {
        bool valid = false;
        Vec2 at{};
        std::int32_t width = 0;
        Colour32 pen{};
        PaintUtility::ColourObjType kind{};
    } repeat_;
    bool warnedNoTracker_ = false, warnedNoCamera_ = false, warnedNoBrush_ = false;
};

}  // namespace Paint
