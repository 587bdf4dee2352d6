#pragma once
// One action of the child that can be taken back: a stroke, a fill, a coloured region. A step
// holds what the action replaced and puts it back when undone.

#include <cstddef>

namespace Paint {

class UndoStep {
public:
    virtual ~UndoStep() = default;
    // Puts back what the action replaced.
    virtual void Undo() = 0;
    // What the step keeps in memory, in bytes.
    virtual std::size_t Bytes() const = 0;
};

}  // namespace Paint
