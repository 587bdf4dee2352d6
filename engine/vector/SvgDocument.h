#pragma once
// A picture file after reading: its document size and a flat list of shapes in the order
// they are drawn. Everything is in document units (the viewBox's units), y pointing down,
// with every transform already applied.

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Colour.h"
#include "engine/vector/Subpath.h"

namespace eng {

// The top-level groups a picture file is laid out in (content/README.md, "Picture files"):
// the filled shapes of the first are the regions, everything in the second is the outline.
inline constexpr std::string_view kRegionsGroup = "regions";
inline constexpr std::string_view kOutlineGroup = "outline";

struct SvgShape {
    std::string id;       // the element's own id, "" if it has none
    std::string groupId;  // id of the nearest enclosing <g> that has an id, "" if none
    std::string layerId;  // id of the outermost enclosing <g> that has an id, "" if none
    std::string element;  // "path", "rect", "circle", ...

    bool filled = true;           // false for fill="none"
    Colour32 fill{0, 0, 0, 255};  // alpha carries fill-opacity and opacity
    FillRule fillRule = FillRule::NonZero;

    bool stroked = false;  // true when stroke is a colour and the width is above zero
    Colour32 stroke{0, 0, 0, 255};
    // In document units, scaled by the shape's transform (by the square root of its area
    // scale, which is exact for uniform scales and rotations).
    float strokeWidth = 0;

    std::vector<Subpath> subpaths;

    ColourF FillColour() const { return ToColourF(fill); }
    ColourF StrokeColour() const { return ToColourF(stroke); }
};

struct SvgDocument {
    // The viewBox: the rectangle of document units the picture shows.
    float viewX = 0, viewY = 0, viewWidth = 0, viewHeight = 0;
    // The width and height attributes as numbers (units dropped); the viewBox size if absent.
    float width = 0, height = 0;
    std::vector<SvgShape> shapes;
};

}  // namespace eng
