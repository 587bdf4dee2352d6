#pragma once
// The vocabulary every activity shares: palette categories, tool kinds and colour numbers.

#include <cstdint>

#include "engine/math/Colour.h"
#include "engine/math/Vec.h"

namespace Paint {

using eng::Colour32;
using eng::ColourF;
using eng::ToColour32;
using eng::ToColourF;
using eng::Vec2;
using eng::Vec3;
using eng::Vec4;

struct PaintUtility {
    // Which panel of swatches a palette shows.
    enum class Pens : std::int32_t {
        Cryons = 0,
        pencile = 1,
        gliter = 2,
        brush = 3,
        pattern = 4,
        Eraser = 5
    };

    // What a swatch does to a picture.
    enum class ColourObjType : std::int32_t {
        Crayon = 0,
        Pencile = 1,
        Glitter = 2,
        Brush = 3,
        Pattern = 4,
        Eraser = 5
    };

    // The colour numbers of colour by number.
    enum class Number : std::int32_t {
        zero = 0,
        one,
        two,
        three,
        four,
        five,
        six,
        seven,
        eight,
        nine,
        ten
    };
};

}  // namespace Paint
