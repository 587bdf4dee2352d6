/*
 * Tells from the wait stored in the promise whether a suspended coroutine may go on, and runs its
 * next step.
 */
#include "engine/core/Sequence.h"

namespace eng {

bool Sequence::Ready() const {
    if (Done()) return false;
    const auto& p = handle_.promise();
    // Suspended in frame 7, a sequence is ready in frame 8 at the earliest.
    if (SequenceClock::frame <= p.suspendedFrame) return false;
    switch (p.kind) {
        case WaitKind::Seconds:
            return SequenceClock::now >= p.resumeAt;
        case WaitKind::Until:
            return p.condition && p.condition();
        case WaitKind::NextFrame:
        case WaitKind::None:
            return true;
    }
    return true;
}

void Sequence::Resume() {
    Handle h = handle_;
    if (h && !h.done()) h.resume();
}

}  // namespace eng
