/*
 * Owns the undo steps in a deque: Push adds at the back and trims the front, Undo takes from the
 * back. A step dropped or cleared is destroyed without being undone.
 */
#include "game/shell/UndoHistory.h"

#include "engine/core/World.h"

namespace Paint {

UndoHistory* UndoHistory::Of(const eng::World& world) {
    return world.FindSingle<UndoHistory>();
}

void UndoHistory::Push(std::unique_ptr<UndoStep> step) {
    if (!step) return;
    steps_.push_back(std::move(step));
    while (steps_.size() > static_cast<std::size_t>(kSteps)) steps_.pop_front();
}

bool UndoHistory::Undo() {
    if (steps_.empty()) return false;
    // Off the list first: undoing may itself record or clear.
    std::unique_ptr<UndoStep> step = std::move(steps_.back());
    steps_.pop_back();
    // The local pointer keeps the step alive to the end of its Undo, even if that clears the list.
    step->Undo();
    return true;
}

void UndoHistory::Clear() {
    steps_.clear();
}

std::size_t UndoHistory::Bytes() const {
    std::size_t bytes = 0;
    for (const auto& step : steps_) bytes += step->Bytes();
    return bytes;
}

}  // namespace Paint
