/*
 * Handles a component's enabled state, its opt-out from per-frame hooks and its running sequences.
 * It changes flags on itself and marks the world's matching lists or caches stale, so the world
 * catches up later. Most methods accept a component with no owner yet, but GetWorld and
 * ResumeSequences need one.
 */
#include "engine/core/Component.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace eng {

World& Component::GetWorld() const { return owner_->GetWorld(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (enabled && owner_) owner_->GetWorld().startsWaiting_ = true;
    if (IsKind(EngineKind::kCollider) || IsKind(EngineKind::kClipRect)) NoteHitTestChange();
}

void Component::NoteHitTestChange() const {
    if (owner_) owner_->GetWorld().NoteHitTestChange();
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && owner_ && !owner_->IsBeingDestroyed() && owner_->ActiveInHierarchy();
}

void Component::LeavesHookAlone(std::uint8_t hook) {
    quietHooks_ |= hook;
    if (owner_) owner_->GetWorld().HookListsStale();
}

void Component::StartSequence(Sequence sequence) {
    // A sequence that finished in its first step has nothing left to resume.
    if (sequence.Done()) return;
    // The world resumes only the components it knows to have sequences.
    if (sequences_.empty() && owner_) owner_->GetWorld().sequenced_.stale = true;
    sequences_.push_back(std::move(sequence));
}

int Component::RunningSequences() const {
    // Finished sequences stay in the list until the next sweep, so its size could overcount.
    return static_cast<int>(std::count_if(sequences_.begin(), sequences_.end(),
                                          [](const Sequence& s) { return !s.Done(); }));
}

void Component::ResumeSequences() {
    // Sequences started while resuming wait for the next frame.
    size_t count = sequences_.size();
    for (size_t i = 0; i < count && i < sequences_.size(); ++i) {
        // An earlier sequence's step may have destroyed the owner; the rest are then not resumed.
        if (owner_->IsBeingDestroyed()) return;
        if (sequences_[i].Ready()) sequences_[i].Resume();
    }
    std::erase_if(sequences_, [](const Sequence& s) { return s.Done(); });
}

}  // namespace eng
