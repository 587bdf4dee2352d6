#pragma once
// The undo button of an activity, a curved arrow with no word, and the picture's undo history
// it takes steps back from. Built among the activity's other buttons, before its panels, so
// that a shown panel covers it.

#include "engine/math/Vec.h"

namespace eng {
class Button;
class Object;
}  // namespace eng

namespace Content {

inline constexpr const char* kUndoButtonName = "Undo";

eng::Button& BuildUndoButton(eng::Object& canvas, eng::Vec2 at);

}  // namespace Content
