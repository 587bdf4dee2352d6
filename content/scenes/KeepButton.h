#pragma once
// The keep button of an activity, in the top right corner beside the sound button, with the
// messages that answer it (see Paint::KeepPicture): a star on a round gold button. Built before
// the back panel and the confirm panel, so that both cover it when shown.

#include <string>
#include <vector>

#include "engine/math/Vec.h"

namespace eng {
class Object;
}

namespace Paint {
class KeepPicture;
}

namespace Content {

inline constexpr eng::Vec2 kKeepButtonAt{580, 310};
inline constexpr eng::Vec2 kKeepButtonSize{100, 100};

// `boardName` names the object whose box is the picture kept; `leftOutNames` the objects drawn
// over the board that are not part of the picture.
Paint::KeepPicture& BuildKeepButton(eng::Object& canvas, const std::string& boardName,
                                    const std::vector<std::string>& leftOutNames = {});

}  // namespace Content
