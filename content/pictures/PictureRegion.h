#pragma once
// What a colour-by-number region knows of its picture: its id and its colour in the finished
// picture (which the numbered region takes as `_Mycolour`).

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Colour.h"

namespace Content {

class PictureRegion : public eng::Component {
public:
    std::string id;
    eng::ColourF finishedColour{};
};

}  // namespace Content
