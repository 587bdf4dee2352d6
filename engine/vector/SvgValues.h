#pragma once
// Reading the small value languages inside picture attributes: numbers in their compact
// form ("1.5.5" is 1.5 then .5, "1e-3", "-1-2"), colours, transform lists and lengths.

#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Affine2.h"
#include "engine/math/Colour.h"

namespace eng {

// Walks a list of numbers separated by white space and at most one comma.
class NumberScanner {
public:
    explicit NumberScanner(std::string_view text) : text_(text) {}

    // Skips white space and one comma before the next value.
    void SkipSeparators();
    bool AtEnd();
    // The next number; on failure the position does not move. Numbers beyond 1e30 either
    // way are refused.
    bool Number(double& out);
    // An arc flag: a single 0 or 1, which may run straight into the next value.
    bool Flag(bool& out);
    // A command letter, if the next non-space character is one.
    bool Letter(char& out);
    std::size_t Position() const { return pos_; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// A parsed paint: absent (not a colour we know), none, or a colour with its alpha.
struct Paint32 {
    bool none = false;
    Colour32 colour{0, 0, 0, 255};
};

// "#rgb", "#rrggbb", "#rgba", "#rrggbbaa", rgb()/rgba() with numbers or percentages, a few
// named colours, "none" and "transparent". Anything else gives nullopt.
std::optional<Paint32> ParseColour(std::string_view text);

// translate, scale, rotate (also about a centre), matrix, skewX, skewY, as a list applied
// left to right as written. nullopt on a syntax error.
std::optional<Affine2> ParseTransform(std::string_view text);

// A number with an optional unit, which is ignored ("512px", "100mm"); nullopt if there is no
// number or something other than a unit follows it.
std::optional<double> ParseLength(std::string_view text);

std::string_view Trim(std::string_view text);

}  // namespace eng
