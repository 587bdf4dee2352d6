#pragma once
// The geometry of each drawable picture element, fed into a PathBuilder: path, rect (with
// rounded corners), circle, ellipse, polygon, polyline and line.

#include <functional>
#include <string>
#include <string_view>

#include "engine/vector/PathBuilder.h"

namespace eng {

// Looks up a geometry attribute of the element being built; nullptr when absent.
using AttributeLookup = std::function<const std::string*(std::string_view name)>;

enum class GeometryResult {
    Drawn,    // geometry built (possibly empty, like a rect of zero width)
    Partial,  // path data or a points list broke off; what came before is kept
    Invalid,  // an attribute could not be read; nothing is drawn
};

// True if `element` is one of the drawable elements above.
bool IsGeometryElement(std::string_view element);

GeometryResult BuildGeometry(std::string_view element, const AttributeLookup& attribute,
                             PathBuilder& builder, std::string& error);

}  // namespace eng
