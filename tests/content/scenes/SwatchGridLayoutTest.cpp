// The number palette's layout: the shown swatches in rows of two from the top, the hidden
// ones taking no place, laid out once.

#include "content/scenes/SwatchGridLayout.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace {

TEST(SwatchGridLayout, ShownSwatchesFillRowsOfTwoFromTheTopAndALastLoneOneIsCentred) {
    eng::World world;
    eng::Object& content = world.CreateObject("Content");
    auto& layout = content.AddComponent<Content::SwatchGridLayout>();
    layout.columns = 2;
    layout.cell = {100, 120};
    layout.top = 200;
    std::vector<eng::Object*> swatches;
    for (int i = 0; i < 6; ++i) {
        swatches.push_back(&world.CreateObject("swatch", &content));
        // The odd starting place marks swatches that the layout never moved, and the depth of 0.5
        // shows that it keeps z as it was.
        swatches.back()->SetLocalPosition({7, 7, 0.5f});
    }
    swatches[1]->SetActive(false);
    swatches[4]->SetActive(false);
    world.Frame(0.016f);

    // Two columns 100 wide stand at x -50 and 50, and the second row at 200 - 120 = 80. Swatches
    // 0, 2, 3 and 5 take the four places in order; 1 and 4 stay where they began.
    const struct {
        int swatch;
        eng::Vec3 at;
    } cases[] = {{0, {-50, 200, 0.5f}}, {2, {50, 200, 0.5f}}, {3, {-50, 80, 0.5f}},
                 {5, {50, 80, 0.5f}},   {1, {7, 7, 0.5f}},    {4, {7, 7, 0.5f}}};
    for (const auto& c : cases) {
        EXPECT_EQ(swatches[c.swatch]->LocalPosition(), c.at) << "swatch " << c.swatch;
    }

    // Now swatch 3 is alone in its row, and a second layout would move it to x 0.
    swatches[5]->SetActive(false);
    world.Frame(0.016f);
    EXPECT_EQ(swatches[3]->LocalPosition(), (eng::Vec3{-50, 80, 0.5f})) << "laid out once";

    eng::World other;
    eng::Object& three = other.CreateObject("Content");
    auto& odd = three.AddComponent<Content::SwatchGridLayout>();
    // Columns and top keep their defaults, which the expected {0, -120, 0} shows to be two and
    // zero.
    odd.cell = {100, 120};
    for (int i = 0; i < 3; ++i) other.CreateObject("swatch", &three);
    other.Frame(0.016f);
    EXPECT_EQ(three.Child(2)->LocalPosition(), (eng::Vec3{0, -120, 0})) << "centred alone";
}

}  // namespace
