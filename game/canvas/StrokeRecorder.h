#pragma once
// Records a stroke for undo: a brush canvas tells it of every rectangle before painting it,
// and it keeps what was there (CanvasPatch). When the finger lifts, the whole stroke, from
// press to release, becomes one step of the picture's undo history; undoing it puts the old
// pixels back and then lets the canvas know (`afterUndo`), so it forgets what it remembered
// about its own pixels.

#include <functional>
#include <memory>
#include <vector>

#include "game/canvas/BrushCanvas.h"
#include "game/canvas/CanvasPatch.h"

namespace Paint {

class UndoHistory;

class StrokeRecorder : public BrushCanvas::WriteWatcher {
public:
    explicit StrokeRecorder(std::function<void()> afterUndo);

    // The first rectangle of a press opens the stroke.
    void BeforeWrite(const eng::TexturePtr& texture, eng::RectInt rect) override;
    bool InStroke() const { return !patches_.empty(); }
    // The finger lifted: the stroke so far goes into `history` as one step (without a
    // history it is dropped).
    void EndStroke(UndoHistory* history);
    // The canvas was wiped: the stroke in progress is forgotten.
    void DropStroke() { patches_.clear(); }

private:
    std::vector<CanvasPatch> patches_;  // one per texture the stroke painted (nearly always one)
    std::function<void()> afterUndo_;
};

}  // namespace Paint
