#pragma once
// The pixel core of a brush canvas: circular stamps, lines of stamps and the per-tool pixel
// rules, written straight into a texture. Both painting canvases use it: the piece canvas
// (1024 x 1024) and the free canvas (950 x 750, its own row stride and stamp spacing).
//
// A pixel is addressed by its element number x + y x stride. Only pixels on the canvas are
// painted: a column past either side of a row paints nothing, so a stamp at the right edge
// leaves nothing on the left edge one row up, nor the reverse.
//
// No tool rule reads the canvas pixel it replaces (crayon and pencil read the grain pixel,
// pattern the pattern pixel, brush and eraser nothing), so the pixels a brush call paints
// depend only on which element numbers its stamps hit, not on the order of the hits. The
// core therefore writes each hit pixel once per call (once per pen, should the pen or tool
// change within a call), however many stamps overlap it, and reports the rectangle it
// changed to the texture when the call ends: the box of the pixels that took a new value,
// so paint laid over the same paint (the overlap of a stroke's consecutive stamps) is not
// drawn on the screen again.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <vector>

#include "engine/gfx/Texture.h"
#include "engine/math/Affine2.h"
#include "game/canvas/StampShape.h"
#include "game/shell/PaintUtility.h"

namespace Paint {

class BrushCanvas {
public:
    // Stamps along a line of the piece canvas are this many pixels apart.
    static constexpr float kPieceStampSpacing = 7.0f;
    // Radii above this are painted at this radius (with a warning): a stamp of that size
    // already covers either canvas several times over.
    static constexpr int kMaxRadius = 1024;

    // Where the canvas sits in the world, as WorldToPixelCoordinates needs it.
    struct Placement {
        eng::Affine2 worldToLocal;  // inverse of the canvas object's transform
        float spriteWidth = 0;      // the shown sprite's rectangle, in pixels
        float spriteHeight = 0;
        float boundsWidth = 0;  // width of the renderer's world-space bounding box
        float scaleX = 1;       // x of the canvas object's local scale
    };

    // What the last brush call did, for the compositor and for measurements.
    struct CallStats {
        eng::RectInt changed;             // texture pixels that took a new value: their box
        std::int64_t pixelsWritten = 0;   // each hit pixel once
        std::int64_t toolPixelsRead = 0;  // grain or pattern pixels read
        std::int64_t stampsSampled = 0;   // stamps resolved sample by sample
        std::int64_t stamps = 0;
    };

    // Told of each rectangle of texture pixels before a brush call may paint in it (at least
    // every pixel the call paints lies in one of them), so that undo can keep what was there.
    class WriteWatcher {
    public:
        virtual ~WriteWatcher() = default;
        virtual void BeforeWrite(const eng::TexturePtr& texture, eng::RectInt rect) = 0;
    };

    // Paints into texture; element numbers use stride (the shown sprite's width).
    BrushCanvas(eng::TexturePtr texture, int stride);

    // Paint into another texture from now on, with its own stride.
    void SetTarget(eng::TexturePtr texture, int stride);
    const eng::TexturePtr& Target() const { return texture_; }
    int Stride() const { return stride_; }

    // Remembers painted pixels from one brush call to the next: a pixel already painted with
    // the pen and tool in force is not written again until either changes. Only for a canvas
    // whose texture nobody else writes (or who says so with ForgetPainted).
    void KeepPaintedAcrossCalls(bool keep);
    // The texture was written by someone else: every pixel may need painting again.
    void ForgetPainted() { ForgetMarks(); }

    // The watcher told of every rectangle before it is painted (none: nobody is told).
    void WatchWrites(WriteWatcher* watcher) { watcher_ = watcher; }

    PaintUtility::ColourObjType ToolKind() const { return kind_; }
    void SetToolKind(PaintUtility::ColourObjType kind);

    // Grain or pattern pixels from a tool texture, read at the canvas's element numbers. An
    // absent texture or one smaller than minWidth x minHeight keeps the previous pixels and
    // logs one warning naming it; returns whether the pixels were taken.
    bool LoadToolPixels(const eng::Texture* texture, int minWidth, int minHeight);
    // Grain or pattern pixels made by the caller (the free canvas resamples its own).
    void SetToolPixels(std::vector<Colour32> pixels);
    bool HasToolPixels() const { return hasTool_; }
    const std::vector<Colour32>& ToolPixels() const { return tool_; }

    // One circular stamp. A negative thickness paints nothing.
    void MarkPixelsToColour(Vec2 center_pixel, int pen_thickness, ColourF color_of_pen);
    // A row of stamps spacing pixels apart from start_point toward end_point, the centres
    // keeping their fractions; the end point itself is stamped only when the steps land on it.
    void ColourBetween(Vec2 start_point, Vec2 end_point, int width, ColourF color,
                       float spacing = kPieceStampSpacing);
    // Stamps at from + (to - from) x t for t = 0, step, 2 step, ... (t summed in single
    // precision, each clamped to 0..1) while t <= 1; the caller chose step. More than 2^20
    // stamps (a pointer far off the canvas) stamp the start only, with a warning.
    void StampLine(Vec2 from, Vec2 to, float step, int width, ColourF color);
    // One pixel by the tool rule, if its element number is on the canvas.
    void MarkPixelToChange(int x, int y, ColourF color);
    // Ends the brush call: uploads the changed rectangle and returns what the call did.
    CallStats ApplyMarkedPixelChanges();

    // The canvas pixel under a world point, each coordinate a whole number.
    static Vec2 WorldToPixelCoordinates(Vec2 world_position, const Placement& placement);

private:
    const StampShape& ShapeFor(int radius, bool mirrorX, bool mirrorY);
    void StampSteps(Vec2 from, Vec2 to, float step, int width, ColourF color);
    int CheckedRadius(int pen_thickness);
    void PreparePen(ColourF color);
    template <class Rule>
    void Stamp(int radius, double cx, double cy, Rule& rule);
    // The part of a stamp one (possibly mirrored) shape paints; with ownColumns or ownRows
    // it paints only its own side of column or row 0.
    template <class Rule>
    void StampTabled(const StampShape& shape, int sx, int sy, double cx, double cy, bool ownColumns,
                     bool ownRows, Rule& rule);
    // Clips to the canvas and notes the changed rectangle, then paints.
    template <class Rule>
    void PaintElements(std::int64_t first, std::int64_t last, Rule& rule, std::int64_t rowHint);
    // Paints elements known to be on the canvas, each once per brush call.
    template <class Rule>
    void PaintRun(std::int64_t first, std::int64_t last, Rule& rule);
    template <class Visit>
    void WithRule(Visit&& visit);
    // A box of texture pixels, grown a rectangle at a time.
    struct PixelBox {
        int minX = std::numeric_limits<int>::max(), minY = std::numeric_limits<int>::max();
        int maxX = std::numeric_limits<int>::min(), maxY = std::numeric_limits<int>::min();
        void Include(int left, int bottom, int right, int top) {
            minX = std::min(minX, left), maxX = std::max(maxX, right);
            minY = std::min(minY, bottom), maxY = std::max(maxY, top);
        }
        bool Empty() const { return maxX < minX || maxY < minY; }
        eng::RectInt Rect() const {
            return Empty() ? eng::RectInt{}
                           : eng::RectInt{minX, minY, maxX - minX + 1, maxY - minY + 1};
        }
    };
    // Grows box by the texture pixels of elements first..last (on rowHint or near it: no
    // division then); returns the row of last.
    std::int64_t NoteElements(PixelBox& box, std::int64_t first, std::int64_t last,
                              std::int64_t rowHint) const;
    // Elements about to be written.
    void NoteChanged(std::int64_t first, std::int64_t last, std::int64_t rowHint);
    void NoteRect(int left, int bottom, int right, int top);
    // Elements that took a new value.
    void NoteNewValues(std::int64_t first, std::int64_t last);
    // Tells the watcher of the texture pixels that columns x0..x1 of rows y0..y1 address.
    void TellWatcher(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1);
    void ClearMarks(eng::RectInt rect);
    // A new pen or tool rule mid-call: later stamps must overwrite what earlier ones wrote.
    void ForgetMarks();

    // Whether column x lies on the canvas.
    bool ColumnPainted(std::int64_t x) const { return x >= 0 && x < stride_; }

    eng::TexturePtr texture_;
    WriteWatcher* watcher_ = nullptr;
    int stride_ = 0;
    std::int64_t count_ = 0;
    PaintUtility::ColourObjType kind_ = PaintUtility::ColourObjType::Crayon;
    std::vector<Colour32> tool_;
    bool hasTool_ = false;

    // This canvas's view of the shapes every canvas shares (built once per radius and mirror).
    std::map<int, const StampShape*> shapes_;
    std::vector<int> warnedRadii_;

    // The pen of the stamps being painted: its plain colour and, per channel, the shaded
    // byte for every grain byte.
    ColourF pen_{-1, -1, -1, -1};
    Colour32 penPlain_{};
    std::uint8_t shade_[4][256] = {};

    // One bit per element: already painted in this brush call (or, kept across calls, since
    // the pen or tool last changed, within kept_).
    std::vector<std::uint64_t> marks_;
    bool keepMarks_ = false;
    eng::RectInt kept_{};
    // What this brush call wrote (its marks), and the part of it where a pixel changed value:
    // only that is applied, so the screen redraws only what looks different.
    PixelBox written_;
    PixelBox newValues_;
    std::int64_t newValueRow_ = 0;
    CallStats stats_;
};

}  // namespace Paint
