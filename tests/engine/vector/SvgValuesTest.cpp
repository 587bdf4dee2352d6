/*
 * Checks how SVG attribute text turns into colours, transforms and lengths. The tests walk lists
 * of strings and compare the parsed value, or expect an empty optional for text that must be
 * refused. The text is streamed into the loops' messages, so a failing row names itself.
 */
#include "engine/vector/SvgValues.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using eng::Colour32;
using eng::Vec2;

struct ColourCase {
    const char* text;
    Colour32 expected;
};

TEST(SvgValues, ColoursThatParse) {
    const ColourCase cases[] = {
        {"#f00", {255, 0, 0, 255}},
        {"#FF8000", {255, 128, 0, 255}},
        {"#12345678", {0x12, 0x34, 0x56, 0x78}},
        {"#0f08", {0, 255, 0, 136}},
        {"red", {255, 0, 0, 255}},
        {"Green", {0, 128, 0, 255}},  // names are case-insensitive
        {"  navy ", {0, 0, 128, 255}},
        {"rgb(255, 128, 0)", {255, 128, 0, 255}},
        {"rgb(100%,50%,0%)", {255, 128, 0, 255}},  // 127.5 goes to the even neighbour
        {"rgba(0,0,255,0.5)", {0, 0, 255, 128}},
        {"RGB(1 2 3)", {1, 2, 3, 255}},
        {"transparent", {0, 0, 0, 0}},
    };
    for (const ColourCase& c : cases) {
        std::optional<eng::Paint32> paint = eng::ParseColour(c.text);
        // Reading an empty optional would be undefined, so a row that fails to parse ends the test
        // here.
        ASSERT_TRUE(paint.has_value()) << c.text;
        EXPECT_FALSE(paint->none) << c.text;
        EXPECT_EQ(paint->colour, c.expected) << c.text;
    }
    // "none" is a successful parse with its own flag, unlike "transparent", which is a real colour
    // of alpha 0.
    std::optional<eng::Paint32> none = eng::ParseColour("none");
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->none);
}

TEST(SvgValues, ColoursThatDoNot) {
    for (const char* text : {"", "#", "#ff", "#ggg", "#12345", "rgb(1,2)", "rgb(1,2,3",
                             "rgb(1,2,3,4,5)", "rgb(a,b,c)", "blurple", "url(#grad)"}) {
        EXPECT_FALSE(eng::ParseColour(text).has_value()) << text;
    }
}

struct TransformCase {
    const char* text;
    Vec2 in, out;
};

TEST(SvgValues, TransformLists) {
    // In rotate(90 10 10) the point (20, 10) lies (10, 0) from the centre, turns to (0, 10) and
    // lands on (10, 20). In the matrix row x = 1 + 3 + 5 = 9 and y = 2 + 4 + 6 = 12.
    const TransformCase cases[] = {
        {"translate(10)", {1, 1}, {11, 1}},
        {"translate(10,20) scale(2)", {1, 1}, {12, 22}},  // the scale applies first
        {"scale(2) translate(10,20)", {1, 1}, {22, 42}},
        {"scale(2,3)", {1, 1}, {2, 3}},
        {"rotate(90)", {1, 0}, {0, 1}},
        {"rotate(90 10 10)", {20, 10}, {10, 20}},
        {"rotate(-90,10,10)", {20, 10}, {10, 0}},
        {"matrix(1 2 3 4 5 6)", {1, 1}, {9, 12}},
        {"matrix(1,0,0,1,-5e-1,.5)", {0, 0}, {-0.5f, 0.5f}},
        {"skewX(45)", {0, 1}, {1, 1}},
        {"skewY(45)", {1, 0}, {1, 1}},
        {"  translate( 1 , 2 ) , translate(3 4)  ", {0, 0}, {4, 6}},
        {"", {3, 4}, {3, 4}},
    };
    for (const TransformCase& c : cases) {
        std::optional<eng::Affine2> t = eng::ParseTransform(c.text);
        ASSERT_TRUE(t.has_value()) << c.text;
        Vec2 got = t->Apply(c.in);
        EXPECT_NEAR(got.x, c.out.x, 1e-5f) << c.text;
        EXPECT_NEAR(got.y, c.out.y, 1e-5f) << c.text;
    }
}

TEST(SvgValues, BrokenTransforms) {
    // A wrong argument count fails the whole text; it does not fall back to the identity that an
    // empty string gives.
    for (const char* text : {"translate(1", "foo(1)", "scale()", "rotate(1,2)", "matrix(1 2 3)",
                             "translate 1 2", "translate(1 x)", "(1)"}) {
        EXPECT_FALSE(eng::ParseTransform(text).has_value()) << text;
    }
}

TEST(SvgValues, LengthsDropTheirUnit) {
    EXPECT_EQ(eng::ParseLength("512"), 512.0);
    EXPECT_EQ(eng::ParseLength(" 100mm "), 100.0);
    // The e belongs to the exponent and only px is the unit, hence 150.
    EXPECT_EQ(eng::ParseLength("1.5e2px"), 150.0);
    EXPECT_FALSE(eng::ParseLength("wide").has_value());
    EXPECT_FALSE(eng::ParseLength("12 potatoes").has_value());
    EXPECT_FALSE(eng::ParseLength("").has_value());
}

}  // namespace
