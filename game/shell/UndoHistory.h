#pragma once
// The undo history of one picture: the child's last actions, newest last, at most kSteps of
// them (a new one past that drops the oldest). The activity scene holds one; it goes with the
// scene, so a new picture (Retry, Next, another activity) starts with none, and whoever wipes
// the picture in place clears it.

#include <cstddef>
#include <deque>
#include <memory>

#include "engine/core/Component.h"
#include "game/shell/UndoStep.h"

namespace eng {
class World;
}

namespace Paint {

class UndoHistory : public eng::Component {
public:
    static constexpr int kSteps = 20;

    // The picture's history, or none in a scene without undo.
    static UndoHistory* Of(const eng::World& world);

    void Push(std::unique_ptr<UndoStep> step);
    bool CanUndo() const { return !steps_.empty(); }
    // Takes back the newest step; false when there is none.
    bool Undo();
    void Clear();

    int Steps() const { return static_cast<int>(steps_.size()); }
    std::size_t Bytes() const;

private:
    std::deque<std::unique_ptr<UndoStep>> steps_;
};

}  // namespace Paint
