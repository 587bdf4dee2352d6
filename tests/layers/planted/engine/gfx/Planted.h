#pragma once
// The engine naming the game's namespace.
namespace eng {
inline void Draw() { Paint::PaintUtility::Something(); }
}  // namespace eng
