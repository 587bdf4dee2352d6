/*
 * Gathers the old content of painted rectangles while a stroke runs and turns it into one undo
 * step when the stroke ends. BeforeWrite has to be called before the pixels change, because it
 * keeps what is there at that moment. EndStroke closes the patches and moves them into a
 * StrokeStep, which later restores them and then calls afterUndo.
 */
#include "game/canvas/StrokeRecorder.h"

#include <algorithm>
#include <utility>

#include "game/shell/UndoHistory.h"

namespace Paint {

namespace {

class StrokeStep : public UndoStep {
public:
    StrokeStep(std::vector<CanvasPatch> patches, std::function<void()> afterUndo)
        : patches_(std::move(patches)), afterUndo_(std::move(afterUndo)) {}

    void Undo() override {
        // Newest first, should a stroke have painted one texture after another.
        for (auto patch = patches_.rbegin(); patch != patches_.rend(); ++patch) patch->Restore();
        if (afterUndo_) afterUndo_();
    }

    std::size_t Bytes() const override {
        std::size_t bytes = sizeof(*this) + patches_.capacity() * sizeof(CanvasPatch);
        // The capacity above already counts the patch objects themselves, so only what each holds
        // beyond its own size is added.
        for (const CanvasPatch& patch : patches_) bytes += patch.Bytes() - sizeof(CanvasPatch);
        return bytes;
    }

private:
    std::vector<CanvasPatch> patches_;
    std::function<void()> afterUndo_;
};

}  // namespace

StrokeRecorder::StrokeRecorder(std::function<void()> afterUndo)
    : afterUndo_(std::move(afterUndo)) {}

void StrokeRecorder::BeforeWrite(const eng::TexturePtr& texture, eng::RectInt rect) {
    if (!texture) return;
    // Only the newest patch is compared, so painting textures A, B, A makes three patches.
    if (patches_.empty() || patches_.back().Texture() != texture) {
        patches_.emplace_back(texture);
    }
    patches_.back().Keep(rect);
}

void StrokeRecorder::EndStroke(UndoHistory* history) {
    if (patches_.empty()) return;
    // Moved out before the history is checked, so InStroke turns false even when the stroke is
    // dropped.
    std::vector<CanvasPatch> patches = std::move(patches_);
    patches_.clear();
    if (!history) return;
    bool painted = false;
    for (CanvasPatch& patch : patches) {
        const auto sameTexture = std::count_if(patches.begin(), patches.end(), [&](const auto& p) {
            return p.Texture() == patch.Texture();
        });
        // Close is told whether the texture has just this one patch: after A, B, A it gets false
        // for both A patches and true for B.
        patch.Close(sameTexture == 1);
        painted = painted || !patch.Empty();
    }
    if (painted) history->Push(std::make_unique<StrokeStep>(std::move(patches), afterUndo_));
}

}  // namespace Paint
