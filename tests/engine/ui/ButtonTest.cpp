/*
 * Checks a Button's clicks, selection, tint and collider by calling its pointer handlers directly,
 * with no real input. AddButton builds a button whose onClick raises a counter owned by the test.
 * Handlers act at once, while Frame() runs before checks on drawn pixels, the collider and the
 * effects of changed or destroyed objects.
 */
#include "engine/ui/Button.h"

#include "engine/physics/Collider2D.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

class ButtonTest : public UiFixture {
protected:
    // The callback keeps the clicks pointer, so the counter must outlive every click. Objects and
    // components are added between BeginBuild and EndBuild.
    eng::Button& AddButton(const char* name, eng::Vec2 at, int* clicks) {
        world.BeginBuild();
        eng::Object& o = AddRect(name, at, {200, 80});
        o.AddComponent<eng::Image>();
        auto& b = o.AddComponent<eng::Button>();
        b.onClick.push_back([clicks] { ++*clicks; });
        world.EndBuild();
        return b;
    }
};

TEST_F(ButtonTest, ReleaseOverThePressedButtonClicksAndSelectsIt) {
    int clicks = 0;
    eng::Button& b = AddButton("ok", {0, 0}, &clicks);
    b.OnPointerPress();
    EXPECT_TRUE(b.IsSelected());
    EXPECT_EQ(clicks, 0) << "pressing is not clicking";
    b.OnPointerRelease();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, NoClickWithoutPressOrAfterThePointerLeft) {
    int clicks = 0;
    eng::Button& b = AddButton("ok", {0, 0}, &clicks);
    // The counter is shared by the whole test, so a click wrongly counted here would show up in
    // the check for 0 below.
    b.OnPointerRelease();  // a release with no press first
    b.OnPointerPress();
    b.OnPointerExit();
    b.OnPointerRelease();
    EXPECT_EQ(clicks, 0);
    b.OnPointerPress();  // leaving and coming back still clicks
    b.OnPointerExit();
    b.OnPointerEnter();
    b.OnPointerRelease();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, NotInteractableIgnoresThePointerAndLooksFaded) {
    int clicks = 0;
    eng::Button& b = AddButton("ok", {0, 0}, &clicks);
    b.interactable = false;
    b.OnPointerPress();
    b.OnPointerRelease();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(b.IsSelected());
    // The flag was set directly and the presses were ignored, so the tint is read only after a
    // frame.
    Frame();
    EXPECT_EQ(b.targetGraphic->stateTint, b.disabledColour);
}

TEST_F(ButtonTest, PressedLookIsDarkerOnlyWhilePressed) {
    int clicks = 0;
    eng::Button& b = AddButton("ok", {0, 0}, &clicks);
    ASSERT_NE(b.targetGraphic, nullptr);
    EXPECT_EQ(b.targetGraphic->stateTint, b.normalColour);
    b.OnPointerPress();
    EXPECT_EQ(b.targetGraphic->stateTint, b.pressedColour);
    Frame();
    // The button at (0, 0) is centred on screen pixel (640, 360), so this reads the pressed tint
    // as drawn.
    EXPECT_EQ(compositor.Framebuffer().GetPixel(640, 360), (eng::Colour32{200, 200, 200, 255}));
    b.OnPointerRelease();
    // The press also selected the button, so it goes to the selected colour and not back to
    // normal.
    EXPECT_EQ(b.targetGraphic->stateTint, b.selectedColour);
}

TEST_F(ButtonTest, OneSelectedControlAtATime) {
    int clicks = 0;
    eng::Button& a = AddButton("a", {-300, 0}, &clicks);
    eng::Button& b = AddButton("b", {300, 0}, &clicks);
    a.Select();
    EXPECT_TRUE(a.IsSelected());
    b.OnPointerPress();
    EXPECT_TRUE(b.IsSelected());
    EXPECT_FALSE(a.IsSelected());
    EXPECT_EQ(eng::Selectable::Selected(world), &b);
    // Destroying the selected button must leave no selection behind once a frame has run.
    world.Destroy(b.Owner());
    Frame();
    EXPECT_EQ(eng::Selectable::Selected(world), nullptr);
}

TEST_F(ButtonTest, ColliderCoversTheRect) {
    int clicks = 0;
    eng::Button& b = AddButton("ok", {100, 0}, &clicks);
    Frame();
    auto* collider = b.Owner().GetComponent<eng::BoxCollider2D>();
    ASSERT_NE(collider, nullptr);
    const auto* cam = eng::Camera::Main(world);
    // Turns a screen pixel into a world point, the space the collider is tested in.
    auto at = [&](float x, float y) {
        const eng::Vec3 w = cam->ScreenToWorldPoint({x, y});
        return collider->OverlapPoint({w.x, w.y});
    };
    // Centre at screen (740, 360), 200 x 80.
    EXPECT_TRUE(at(645, 325));
    // The rectangle spans x 640 to 840 and y 320 to 400; the four points lie 5 pixels inside or
    // outside its edges.
    EXPECT_TRUE(at(835, 395));
    EXPECT_FALSE(at(635, 360));
    EXPECT_FALSE(at(740, 405));
}

}  // namespace
