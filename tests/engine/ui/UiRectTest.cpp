#include "engine/ui/UiRect.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Image.h"

namespace {

// The rectangle is found by its kind flag, among other components, whether it came first or
// not; an object without one has none.
TEST(UiRect, OfFindsTheObjectsRectangleAmongItsComponents) {
    eng::World world;
    eng::Object& first = world.CreateObject("rect first");
    auto& rect = first.AddComponent<eng::UiRect>(40, 30);
    first.AddComponent<eng::Image>();
    eng::Object& later = world.CreateObject("rect later");
    later.AddComponent<eng::Image>();
    auto& second = later.AddComponent<eng::UiRect>(10, 20);
    eng::Object& none = world.CreateObject("no rect");
    none.AddComponent<eng::Image>();

    EXPECT_EQ(eng::UiRect::Of(first), &rect);
    EXPECT_EQ(eng::UiRect::Of(later), &second);
    EXPECT_EQ(eng::UiRect::Of(none), nullptr);
    EXPECT_EQ(eng::UiRect::Of(first), first.GetComponent<eng::UiRect>());
}

}  // namespace
