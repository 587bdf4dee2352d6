/*
 * Presses, drags and sets a slider, then checks its value, its notifications, its drawn parts and
 * the area that takes presses. The callback added in the constructor appends to the values vector,
 * which is therefore the record of notifications. One test calls the press and release hooks by
 * hand; the last one installs a pointer router and leaves the delivery to it.
 */
#include "engine/ui/Slider.h"

#include "engine/physics/PointerRouter.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

class SliderTest : public UiFixture {
protected:
    SliderTest() {
        // 200 reference pixels wide, centred: screen x 540 (min) to 740 (max).
        world.BeginBuild();
        eng::Object& o = AddRect("volume", {0, 0}, {200, 20});
        slider = &o.AddComponent<eng::Slider>();
        slider->minValue = 0;
        slider->maxValue = 10;
        slider->onValueChanged.push_back([this](float v) { values.push_back(v); });
        world.EndBuild();
    }
    eng::Slider* slider;
    std::vector<float> values;
};

TEST_F(SliderTest, PressAndDragSetTheValueAlongItsWidth) {
    // 590 is 50 of 200 pixels along, a quarter of the range 0..10, hence 2.5; 690 is 150 along,
    // hence 7.5.
    In().PointerDown({590, 360});
    Frame();
    // This test installs no router, so it calls the hook itself, after a frame has taken in the
    // pointer position.
    slider->OnPointerPress();
    EXPECT_FLOAT_EQ(slider->Value(), 2.5f);
    In().PointerMove({690, 365});
    Frame();
    EXPECT_FLOAT_EQ(slider->Value(), 7.5f);
    In().PointerMove({900, 365});  // past the end: the maximum
    Frame();
    EXPECT_FLOAT_EQ(slider->Value(), 10);
    In().PointerUp({900, 365});
    Frame();
    slider->OnPointerRelease();
    In().PointerMove({540, 365});  // no longer held: nothing follows
    Frame();
    EXPECT_FLOAT_EQ(slider->Value(), 10);
    EXPECT_EQ(values, (std::vector<float>{2.5f, 7.5f, 10}));
    EXPECT_FALSE(slider->IsDragging());
}

TEST_F(SliderTest, SetValueClampsNotifiesOnChangeAndMovesFillAndHandle) {
    slider->SetValue(4);
    slider->SetValue(4);  // unchanged: no second call
    slider->SetValue(-3);
    slider->SetValueWithoutNotify(5);
    // -3 is clamped first and reported as 0; the silent 5 changes the value but leaves no entry.
    EXPECT_EQ(values, (std::vector<float>{4, 0}));
    EXPECT_FLOAT_EQ(slider->Value(), 5);
    ASSERT_NE(slider->fill, nullptr);
    ASSERT_NE(slider->handle, nullptr);
    // 5 of 10 fills half of the 200 pixels and centres the handle, so a silent change moves both
    // as well.
    EXPECT_FLOAT_EQ(slider->fill->Owner().GetComponent<eng::UiRect>()->width, 100);
    EXPECT_FLOAT_EQ(slider->handle->Owner().LocalPosition().x, 0);
    slider->wholeNumbers = true;
    slider->SetValue(6.6f);
    EXPECT_FLOAT_EQ(slider->Value(), 7);
}

TEST_F(SliderTest, TrackFillAndHandleAreDrawn) {
    slider->SetValue(5);
    Frame();
    const eng::Texture& fb = compositor.Framebuffer();
    const eng::Colour32 track = eng::ToColour32(slider->track->color);
    const eng::Colour32 fill = eng::ToColour32(slider->fill->color);
    // At value 5 the fill ends at 640 and the handle covers 625..655, so 560 and 720 show the bare
    // fill and track.
    EXPECT_EQ(fb.GetPixel(560, 360), fill);
    EXPECT_EQ(fb.GetPixel(720, 360), track);
    EXPECT_EQ(fb.GetPixel(640, 360), (eng::Colour32{255, 255, 255, 255})) << "handle";
}

// The slider is 200 x 20 at screen (540..740, 350..370); its handle is 30 across.
TEST_F(SliderTest, TheWholeHandleTakesPressesAlsoPastTheEnds) {
    eng::PointerRouter::Install(world);
    struct Case {
        eng::Vec2 at;
        bool hits;
        float value;
    };
    // The handle's centre travels over 540..740, so with 15 to each side it can cover x 525..755
    // and y 345..375.
    const Case cases[] = {
        {{752, 360}, true, 10},  // past the right end, on the handle
        {{528, 360}, true, 0},   // past the left end, on where the handle can be
        {{640, 373}, true, 5},   // above the groove, inside the handle's height
        {{760, 360}, false, 0},  // beyond the handle
        {{640, 380}, false, 0},
    };
    for (const Case& c : cases) {
        // No case expects 3, so a press that does nothing cannot pass on the value left by the
        // case before.
        slider->SetValueWithoutNotify(3);
        In().PointerDown(c.at);
        Frame();
        EXPECT_EQ(slider->IsDragging(), c.hits) << c.at.x << ", " << c.at.y;
        if (c.hits) {
            EXPECT_FLOAT_EQ(slider->Value(), c.value) << c.at.x << ", " << c.at.y;
        }
        In().PointerUp(c.at);
        Frame();
    }
}

}  // namespace
