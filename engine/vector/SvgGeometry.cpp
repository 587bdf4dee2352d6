/*
 * Turns the attributes of one drawable element into path calls on a PathBuilder. BuildGeometry
 * picks the routine by element name; Length reads single numbers, Points reads coordinate lists,
 * and round shapes go through QuarterTo. Elements built from single lengths read them all before
 * drawing, so an Invalid result leaves the builder untouched, whereas paths and point lists draw
 * as they read and can end as Partial.
 */
#include "engine/vector/SvgGeometry.h"

#include <algorithm>
#include <optional>

#include "engine/vector/PathData.h"
#include "engine/vector/SvgValues.h"

namespace eng {

namespace {

// Handle length of a cubic that follows a quarter of a circle.
constexpr float kQuarterHandle = 0.5522847498f;

// A length attribute; absent gives `fallback`, unreadable gives nullopt and an error.
std::optional<double> Length(const AttributeLookup& attribute, std::string_view name,
                             double fallback, std::string& error) {
    // The error is overwritten by each failed read, so when several attributes of an element are
    // bad the last one read is named.
    const std::string* text = attribute(name);
    if (!text) return fallback;
    std::optional<double> value = ParseLength(*text);
    if (!value) error = "bad number \"" + *text + "\" in attribute " + std::string(name);
    return value;
}

// Quarter ellipse arcs from the current point, turning clockwise on screen (y down).
void QuarterTo(PathBuilder& b, Vec2 corner, Vec2 end) {
    // Both handles lie towards the corner of the box around the quarter. From (10, 0) to (0, 10)
    // with corner (10, 10) they are about (10, 5.52) and (5.52, 10).
    Vec2 start = b.Current();
    Vec2 c1 = start + (corner - start) * kQuarterHandle;
    Vec2 c2 = end + (corner - end) * kQuarterHandle;
    b.CubicTo(c1, c2, end);
}

// Starts at the rightmost point and passes the bottom, left and top; each quarter begins where the
// last one ended, so the calls must keep this order.
void Ellipse(PathBuilder& b, double cx, double cy, double rx, double ry) {
    float x = float(cx), y = float(cy), w = float(rx), h = float(ry);
    b.MoveTo({x + w, y});
    QuarterTo(b, {x + w, y + h}, {x, y + h});
    QuarterTo(b, {x - w, y + h}, {x - w, y});
    QuarterTo(b, {x - w, y - h}, {x, y - h});
    QuarterTo(b, {x + w, y - h}, {x + w, y});
    b.Close();
}

GeometryResult Rect(const AttributeLookup& attribute, PathBuilder& b, std::string& error) {
    auto x = Length(attribute, "x", 0, error), y = Length(attribute, "y", 0, error);
    auto w = Length(attribute, "width", 0, error), h = Length(attribute, "height", 0, error);
    // The fallback of -1 marks a radius as not given, which differs from a given 0: rx="0" with
    // ry="5" keeps square corners.
    auto rx = Length(attribute, "rx", -1, error), ry = Length(attribute, "ry", -1, error);
    if (!x || !y || !w || !h || !rx || !ry) return GeometryResult::Invalid;
    if (*w <= 0 || *h <= 0) return GeometryResult::Drawn;  // a rect with no area draws nothing
    // One radius given stands for both; each is at most half the side.
    double rX = *rx >= 0 ? *rx : (*ry >= 0 ? *ry : 0);
    // The missing radius is copied before either is limited, so rx="8" alone on a 10 by 4 rect
    // gives 8 and 8, then 5 and 2.
    double rY = *ry >= 0 ? *ry : rX;
    rX = std::min(rX, *w / 2);
    rY = std::min(rY, *h / 2);
    float l = float(*x), t = float(*y), r = float(*x + *w), bt = float(*y + *h);
    float ax = float(rX), ay = float(rY);
    if (ax <= 0 || ay <= 0) {
        b.MoveTo({l, t});
        b.LineTo({r, t});
        b.LineTo({r, bt});
        b.LineTo({l, bt});
        b.Close();
        return GeometryResult::Drawn;
    }
    // With a radius of half the side, the straight edges between two corners shrink to no length.
    b.MoveTo({l + ax, t});
    b.LineTo({r - ax, t});
    QuarterTo(b, {r, t}, {r, t + ay});
    b.LineTo({r, bt - ay});
    QuarterTo(b, {r, bt}, {r - ax, bt});
    b.LineTo({l + ax, bt});
    QuarterTo(b, {l, bt}, {l, bt - ay});
    b.LineTo({l, t + ay});
    QuarterTo(b, {l, t}, {l + ax, t});
    b.Close();
    return GeometryResult::Drawn;
}

// Serves polygon (`close` set) and polyline. A missing or empty list draws nothing and is no
// error.
GeometryResult Points(const AttributeLookup& attribute, bool close, PathBuilder& b,
                      std::string& error) {
    const std::string* text = attribute("points");
    if (!text) return GeometryResult::Drawn;
    NumberScanner scan(*text);
    bool first = true;
    while (!scan.AtEnd()) {
        double px = 0, py = 0;
        // Numbers are taken in pairs. In "0,0 10" the second pair breaks off, so only the first
        // point is kept and the result is Partial.
        if (!scan.Number(px) || !scan.Number(py)) {
            error = "bad number in points at offset " + std::to_string(scan.Position());
            // A broken polygon is still closed over the points it has; with none read there is no
            // subpath to close.
            if (close && !first) b.Close();
            return GeometryResult::Partial;
        }
        if (first)
            b.MoveTo({float(px), float(py)});
        else
            b.LineTo({float(px), float(py)});
        first = false;
    }
    if (close && !first) b.Close();
    return GeometryResult::Drawn;
}

}  // namespace

bool IsGeometryElement(std::string_view e) {
    return e == "path" || e == "rect" || e == "circle" || e == "ellipse" || e == "polygon" ||
           e == "polyline" || e == "line";
}

GeometryResult BuildGeometry(std::string_view element, const AttributeLookup& attribute,
                             PathBuilder& b, std::string& error) {
    if (element == "path") {
        const std::string* d = attribute("d");
        if (!d) return GeometryResult::Drawn;
        return ParsePathData(*d, b, error) ? GeometryResult::Drawn : GeometryResult::Partial;
    }
    if (element == "rect") return Rect(attribute, b, error);
    if (element == "polygon") return Points(attribute, true, b, error);
    if (element == "polyline") return Points(attribute, false, b, error);
    if (element == "circle" || element == "ellipse") {
        auto cx = Length(attribute, "cx", 0, error), cy = Length(attribute, "cy", 0, error);
        std::optional<double> rx, ry;
        if (element == "circle") {
            // A circle is an ellipse with both radii equal, so a bad r makes both empty and fails
            // the check below.
            rx = ry = Length(attribute, "r", 0, error);
        } else {
            rx = Length(attribute, "rx", 0, error);
            ry = Length(attribute, "ry", 0, error);
        }
        if (!cx || !cy || !rx || !ry) return GeometryResult::Invalid;
        // A zero or negative radius draws nothing but still counts as Drawn, as with a rect of no
        // area.
        if (*rx > 0 && *ry > 0) Ellipse(b, *cx, *cy, *rx, *ry);
        return GeometryResult::Drawn;
    }
    if (element == "line") {
        auto x1 = Length(attribute, "x1", 0, error), y1 = Length(attribute, "y1", 0, error);
        auto x2 = Length(attribute, "x2", 0, error), y2 = Length(attribute, "y2", 0, error);
        if (!x1 || !y1 || !x2 || !y2) return GeometryResult::Invalid;
        b.MoveTo({float(*x1), float(*y1)});
        b.LineTo({float(*x2), float(*y2)});
        return GeometryResult::Drawn;
    }
    error = "not a drawable element";
    return GeometryResult::Invalid;
}

}  // namespace eng
