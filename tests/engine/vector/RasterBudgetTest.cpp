/*
 * Runs lists of equal squares past small limits on shapes, points and pixels, and compares the
 * message for each list with the expected one, which is empty when the list fits.
 */
#include "engine/vector/RasterBudget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

eng::SvgShape Square(float x, float y, float size, int extraPoints = 0) {
    eng::SvgShape shape;
    eng::Subpath s;
    s.points = {{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}};
    // The extra points all fall on one spot of the left edge, so they raise the point count
    // without changing the square's extent.
    for (int i = 0; i < extraPoints; ++i) s.points.push_back({x, y + size / 2});
    shape.subpaths.push_back(std::move(s));
    return shape;
}

struct BudgetCase {
    const char* what;
    int shapes;
    float size;       // pixels; shapes further out than the picture count only their inside
    int extraPoints;  // per shape
    std::string why;  // "" within budget
};

TEST(RasterBudget, NamesTheLimitAShapeListGoesOver) {
    eng::RasterBudget budget;
    budget.maxShapes = 10, budget.maxPoints = 100, budget.maxPixels = 10000;
    // Reaching a limit is allowed: 10 shapes and 100 x 100 = 10000 pixels both pass. The failing
    // rows are over by little: 2 * (4 + 48) = 104 points, and 2 * 71 * 71 = 10082 pixels, since
    // overlapping squares each count in full.
    const BudgetCase cases[] = {
        {"within", 10, 30, 0, ""},
        {"one shape too many", 11, 1, 0, "11 shapes are more than the limit of 10"},
        {"points", 2, 1, 48, "104 points are more than the limit of 100"},
        {"pixels", 2, 71, 0, "the shapes cover 10082 pixels, more than the limit of 10000"},
        {"clipped to the picture", 1, 10000, 0, ""},  // 100 x 100 on a 100-pixel picture
    };
    for (const BudgetCase& c : cases) {
        std::vector<eng::SvgShape> shapes;
        for (int i = 0; i < c.shapes; ++i) shapes.push_back(Square(0, 0, c.size, c.extraPoints));
        std::vector<const eng::SvgShape*> list;
        // These point into shapes, so they are taken only once it is complete; a later push_back
        // could move the elements.
        for (const auto& s : shapes) list.push_back(&s);
        EXPECT_EQ(budget.Check(list, eng::Affine2{}, 100, 100), c.why) << c.what;
    }
}

}  // namespace
