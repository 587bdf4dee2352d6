#include "engine/ui/UiText.h"

#include "tests/engine/ui/UiFixture.h"

namespace {

using UiTextTest = UiFixture;

TEST_F(UiTextTest, FontSizeIsInReferencePixelsAndAlignmentPlacesItInTheRect) {
    eng::Object& o = AddRect("label", {0, 0}, {400, 100});
    auto& text = o.AddComponent<eng::UiText>();
    text.text = "Level 3";
    text.fontSize = 40;
    Frame();
    // One reference pixel is one screen pixel here, so the em is rasterised at 40.
    EXPECT_EQ(text.RasterPixelSize(), 40);
    const float px = 10.0f / 720;  // world units per reference pixel
    text.alignment = eng::TextAlign::Left;
    EXPECT_NEAR(text.WorldBounds().min.x / px, -200, 0.01);
    EXPECT_NEAR(text.WorldBounds().Center().y / px, 0, 0.01) << "centred from top to bottom";
    text.alignment = eng::TextAlign::Right;
    EXPECT_NEAR(text.WorldBounds().max.x / px, 200, 0.01);
    text.alignment = eng::TextAlign::Center;
    EXPECT_NEAR(text.WorldBounds().Center().x / px, 0, 0.01);
    EXPECT_EQ(text.sortingLayer, eng::Canvas::kSortingLayer);
}

}  // namespace
