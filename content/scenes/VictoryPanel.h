#pragma once
// The panel that rewards a finished picture: a cover over the scene, a beaming star, and two
// picture buttons, play again (the round arrow) and the next picture (the green arrow). The
// victory jingle plays at the effects volume when it shows. It is made hidden.

#include <functional>

namespace eng {
class Object;
}

namespace Content {

eng::Object& BuildVictoryPanel(eng::Object& canvas, std::function<void()> playAgain,
                               std::function<void()> next);

}  // namespace Content
