/*
 * Drives a scroll rectangle with simulated pointer input and checks where its content ends up,
 * what is drawn and when a press counts as a scroll. The constructor puts a content 300 tall in a
 * viewport 100 tall. The input tests run a frame after each pointer event, so that the events are
 * seen one by one.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/ui/Image.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

class ScrollRectTest : public UiFixture {
protected:
    ScrollRectTest() {
        // Viewport 200 x 100 centred: screen 540..740 x 310..410. Content 200 x 300, its
        // pivot on its top edge, starting flush with the viewport's top.
        world.BeginBuild();
        eng::Object& view = AddRect("viewport", {0, 0}, {200, 100});
        // With the pivot on the top edge, y = 50 puts the content's top on the viewport's top (100
        // / 2), and y = 250 puts its bottom at 250 - 300 = -50, the viewport's bottom. Those are
        // the two ends of its travel.
        content = &AddRect("content", {0, 50}, {200, 300}, &view);
        content->GetComponent<eng::UiRect>()->pivot = {0.5f, 1};
        content->AddComponent<eng::Image>().color = {1, 0, 0, 1};
        scroll = &view.AddComponent<eng::ScrollRect>();
        scroll->content = content;
        world.EndBuild();
    }
    float ContentY() const { return content->LocalPosition().y; }

    eng::Object* content;
    eng::ScrollRect* scroll;
};

TEST_F(ScrollRectTest, DragInsideMovesTheContentWithinBounds) {
    In().PointerDown({640, 360});
    Frame();
    EXPECT_TRUE(scroll->IsDragging());
    In().PointerMove({700, 410});  // vertical only: x is ignored
    Frame();
    // The pointer went up 50 from the press at y 360, so the content goes from 50 to 100.
    EXPECT_FLOAT_EQ(ContentY(), 100);
    EXPECT_FLOAT_EQ(content->LocalPosition().x, 0);
    In().PointerMove({640, 710});  // far up: the content's bottom stops at the viewport's
    Frame();
    EXPECT_FLOAT_EQ(ContentY(), 250);
    In().PointerMove({640, 0});  // far down: its top stops at the viewport's top
    Frame();
    EXPECT_FLOAT_EQ(ContentY(), 50);
    In().PointerUp({640, 0});
    Frame();
    EXPECT_FALSE(scroll->IsDragging());
}

TEST_F(ScrollRectTest, PressOutsideTheViewportDoesNotScroll) {
    In().PointerDown({640, 600});
    Frame();
    In().PointerMove({640, 700});
    Frame();
    EXPECT_FALSE(scroll->IsDragging());
    EXPECT_FLOAT_EQ(ContentY(), 50);
}

TEST_F(ScrollRectTest, ContentIsClippedToTheViewport) {
    Frame();
    const eng::Texture& fb = compositor.Framebuffer();
    EXPECT_EQ(fb.GetPixel(640, 320), (eng::Colour32{255, 0, 0, 255}));
    // The content itself reaches down to screen y 110, so both dark points lie on it and only the
    // clipping hides it there.
    EXPECT_EQ(fb.GetPixel(640, 300), (eng::Colour32{0, 0, 0, 255})) << "below the viewport";
    EXPECT_EQ(fb.GetPixel(640, 200), (eng::Colour32{0, 0, 0, 255})) << "below the viewport";
}

TEST_F(ScrollRectTest, SmallContentStaysAtTheTop) {
    // 40 cannot fill the viewport's 100, so the two ends cross: the top needs y = 50, the bottom y
    // = -10. The top wins.
    content->GetComponent<eng::UiRect>()->height = 40;
    content->SetLocalPosition({0, -30, 0});
    scroll->ClampContent();
    EXPECT_FLOAT_EQ(ContentY(), 50);
}

}  // namespace

TEST_F(ScrollRectTest, APressIsAScrollOnlyOnceItTravelsBeyondTheTapSlop) {
    const struct {
        float dx, dy;
        bool scroll;
    } cases[] = {{0, 0, false}, {0, 9, false}, {6, -6, false}, {0, 12, true}, {0, -30, true},
                 {20, 0, true}};
    // The slop lies between 9 and 12 pixels of travel; (6, -6) is about 8.5. Sideways travel
    // counts too, though the content only moves up and down.
    for (const auto& c : cases) {
        In().PointerDown({640, 360});
        Frame();
        In().PointerMove({640 + c.dx, 360 + c.dy});
        Frame();
        EXPECT_EQ(scroll->PressIsScroll(), c.scroll) << c.dx << ", " << c.dy;
        EXPECT_EQ(eng::ScrollRect::PressIsScrollAround(*content), c.scroll);
        In().PointerMove({640, 360});  // back where it went down: still a scroll once it was
        Frame();
        EXPECT_EQ(scroll->PressIsScroll(), c.scroll) << c.dx << ", " << c.dy;
        In().PointerUp({640, 360});
        Frame();
    }
}
