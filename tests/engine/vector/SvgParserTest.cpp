/*
 * Feeds SVG text and files to the parser and checks the flattened shapes, the inherited and
 * overridden styles, the warnings and the errors. Faults come in two grades: a broken shape or
 * unknown attribute costs a warning and parsing goes on, while a damaged document gives no result
 * and one error. Most tests go through ParseOk(), look shapes up by position or with Find(), and
 * use a LogCapture, created before the parse, to see what was logged. The later tests load real
 * files from a temporary folder and from the seed folder.
 */
#include "engine/vector/SvgParser.h"

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/vector/Subpath.h"

namespace {

using eng::Colour32;
using eng::SvgDocument;
using eng::SvgShape;
using eng::Vec2;

// A picture laid out the way content is authored: regions first, outline above them.
const char* kPicture = R"svg(<?xml version="1.0" encoding="UTF-8" standalone="no"?>
<!DOCTYPE svg PUBLIC "-//W3C//DTD SVG 1.1//EN" "http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd">
<!-- a house -->
<svg xmlns="http://www.w3.org/2000/svg" xmlns:inkscape="http://www.inkscape.org/namespaces/inkscape"
     width="512px" height="256px" viewBox="0 0 200 100" version="1.1">
  <title>House</title>
  <metadata><rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#"/></metadata>
  <defs><linearGradient id="g"><stop offset="0"/></linearGradient></defs>
  <g id="regions" inkscape:groupmode="layer" fill="#00ff00">
    <rect id="wall" x="10" y="40" width="80" height="50"/>
    <path id="roof" d="M10 40 L50 10 L90 40 Z" style="fill:#ff0000;fill-opacity:0.5"/>
    <g id="windows" transform="translate(100,0)" opacity="0.5">
      <circle id="sun" cx="50" cy="20" r="10" fill="yellow"/>
    </g>
    <rect id="half" x="0" y="0" width="5" height="5" opacity="0.2" style="opacity:0.5"/>
    <rect id="hidden" x="0" y="0" width="5" height="5" display="none"/>
    <rect id="invisible" x="0" y="0" width="5" height="5" style="visibility:hidden"/>
    <g style="display:none"><rect id="inHiddenGroup" width="5" height="5"/></g>
    <![CDATA[ <rect id="inCdata" width="5" height="5"/> ]]>
  </g>
  <g id="outline" transform="scale(2)" fill="none" stroke="black" stroke-width="1.5"
     stroke-linejoin="round" stroke-linecap="round">
    <polyline id="edge" points="5,20 45,20 45,45"/>
    <line x1="0" y1="0" x2="10" y2="0" stroke-width="0.5" stroke="rgb(10,20,30)"/>
  </g>
</svg>
)svg";

// Parses text that is expected to be good. A failure is recorded with the parser's error but does
// not stop the test, so callers check the number of shapes or the result of Find() before they
// index into it.
SvgDocument ParseOk(const std::string& text, eng::SvgParseOptions options = {}) {
    eng::SvgParser parser(options);
    // The second argument is the name that messages start with, which is why later checks look for
    // "test.svg:2:" and the like.
    std::optional<SvgDocument> doc = parser.Parse(text, "test.svg");
    EXPECT_TRUE(doc.has_value()) << parser.Error();
    // The empty document stands in after a failure, because an empty optional must not be
    // dereferenced.
    return doc ? *doc : SvgDocument{};
}

// Returns the first shape with that id, or null. The pointer goes into doc.shapes, so it is good
// only while the document lives and its shapes stay unchanged.
const SvgShape* Find(const SvgDocument& doc, const std::string& id) {
    for (const SvgShape& s : doc.shapes) {
        if (s.id == id) return &s;
    }
    return nullptr;
}

// The first test reads like a tutorial: parse a picture, find its regions and its outline.
TEST(SvgParser, ReadsRegionsAndOutlineOfAPicture) {
    // Created before the parse so that it catches the warnings the parse gives.
    eng::LogCapture log;
    SvgDocument doc = ParseOk(kPicture);
    EXPECT_EQ(log.Warnings(), 0) << (log.Lines().empty() ? "" : log.Lines()[0]);
    // Shape coordinates follow the viewBox, 200 x 100; the width and height attributes, 512 x 256,
    // are kept apart as the document's size.
    EXPECT_EQ(doc.viewWidth, 200);
    EXPECT_EQ(doc.viewHeight, 100);
    EXPECT_EQ(doc.width, 512);
    EXPECT_EQ(doc.height, 256);

    ASSERT_EQ(doc.shapes.size(), 6u);  // hidden, invisible and skipped content is absent
    // Shapes keep the order of the document, which is also the order in which they are painted.
    // The last is the line, which has no id.
    const char* order[] = {"wall", "roof", "sun", "half", "edge", ""};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(doc.shapes[i].id, order[i]);

    const SvgShape& wall = doc.shapes[0];
    EXPECT_EQ(wall.element, "rect");
    EXPECT_EQ(wall.groupId, "regions");
    EXPECT_EQ(wall.layerId, "regions");
    EXPECT_TRUE(wall.filled);
    EXPECT_EQ(wall.fill, (Colour32{0, 255, 0, 255}));  // inherited from the group
    EXPECT_FALSE(wall.stroked);
    ASSERT_EQ(wall.subpaths.size(), 1u);
    EXPECT_TRUE(wall.subpaths[0].closed);
    eng::Bounds2 b = eng::BoundsOf(wall.subpaths);
    // x 10 plus width 80 is 90, and y 40 plus height 50 is 90.
    EXPECT_EQ(b.min, (Vec2{10, 40}));
    EXPECT_EQ(b.max, (Vec2{90, 90}));

    const SvgShape& roof = doc.shapes[1];
    // The fill opacity 0.5 becomes alpha 0.5 * 255 = 127.5, rounded up to 128.
    EXPECT_EQ(roof.fill, (Colour32{255, 0, 0, 128}));  // style beats the group's fill
    // Z marks the subpath closed and does not repeat the first point, so three corners give three
    // points.
    ASSERT_EQ(roof.subpaths[0].points.size(), 3u);

    const SvgShape& sun = doc.shapes[2];
    // The group is the nearest one around the shape, the layer the outer one, so a shape in a
    // nested group still counts towards its layer.
    EXPECT_EQ(sun.groupId, "windows");
    EXPECT_EQ(sun.layerId, "regions");
    EXPECT_EQ(sun.fill, (Colour32{255, 255, 0, 128}));  // group opacity folds into alpha
    for (Vec2 p : sun.subpaths[0].points) {
        // The circle's centre x of 50 plus the group's translation of 100 gives 150.
        EXPECT_NEAR(std::hypot(p.x - 150, p.y - 20), 10.0f, 0.11f);  // moved by the group
    }

    // The style's opacity replaces the attribute's rather than multiplying with it.
    EXPECT_EQ(doc.shapes[3].fill, (Colour32{0, 255, 0, 128}));

    const SvgShape& edge = doc.shapes[4];
    EXPECT_EQ(edge.groupId, "outline");
    // The group's fill="none" is inherited just as its stroke is, so the polyline is an outline
    // only.
    EXPECT_FALSE(edge.filled);
    EXPECT_TRUE(edge.stroked);
    EXPECT_EQ(edge.stroke, (Colour32{0, 0, 0, 255}));
    EXPECT_FLOAT_EQ(edge.strokeWidth, 3.0f);  // 1.5 scaled by 2
    EXPECT_FALSE(edge.subpaths[0].closed);
    ASSERT_EQ(edge.subpaths[0].points.size(), 3u);
    // The last point, (45, 45), is doubled by the group's scale, which is applied to the points
    // themselves.
    EXPECT_EQ(edge.subpaths[0].points[2], (Vec2{90, 90}));

    const SvgShape& line = doc.shapes[5];
    EXPECT_EQ(line.element, "line");
    // The line's own stroke and width win over the group's; the width is still scaled, 0.5 * 2 =
    // 1.
    EXPECT_EQ(line.stroke, (Colour32{10, 20, 30, 255}));
    EXPECT_FLOAT_EQ(line.strokeWidth, 1.0f);
}

TEST(SvgParser, SizeFromWidthAndHeightWithoutViewBox) {
    SvgDocument doc =
        ParseOk(R"svg(<svg width="64" height="32"><rect width="1" height="1"/></svg>)svg");
    // With no viewBox, the width and height serve as the view size too.
    EXPECT_EQ(doc.viewWidth, 64);
    EXPECT_EQ(doc.viewHeight, 32);
    EXPECT_EQ(doc.shapes.size(), 1u);
}

TEST(SvgParser, ShapesAndTheirGeometry) {
    SvgDocument doc = ParseOk(R"svg(<svg viewBox="0 0 100 100">
      <rect id="round" x="10" y="10" width="40" height="20" rx="5"/>
      <rect id="zero" width="0" height="10"/>
      <ellipse id="oval" cx="50" cy="50" rx="20" ry="10" fill-rule="evenodd"/>
      <polygon id="tri" points="0,0 10,0 10,10"/>
      <polyline id="open" points="0 0 1 1 2 0" fill="none" stroke="#000"/>
      <path id="two" d="M0 0h10v10zM20 20h5v5z"/>
    </svg>)svg");
    ASSERT_EQ(doc.shapes.size(), 5u);  // the empty rect draws nothing

    const SvgShape* round = Find(doc, "round");
    ASSERT_NE(round, nullptr);
    eng::Bounds2 b = eng::BoundsOf(round->subpaths);
    // The rounded corners must not shrink the bounds: the straight sides still reach the full 40 x
    // 20.
    EXPECT_EQ(b.min, (Vec2{10, 10}));
    EXPECT_EQ(b.max, (Vec2{50, 30}));
    for (Vec2 p : round->subpaths[0].points) {
        // No point sits in the cut corner: the corner arc keeps 5 units from (15, 15).
        if (p.x < 15 && p.y < 15) {
            // A square corner would leave a point at (10, 10), about 7.07 from (15, 15). Only rx
            // is given, yet the arc is a circle of 5, so ry takes the same value.
            EXPECT_NEAR(std::hypot(p.x - 15, p.y - 15), 5.0f, 0.11f);
        }
    }

    const SvgShape* oval = Find(doc, "oval");
    ASSERT_NE(oval, nullptr);
    EXPECT_EQ(oval->fillRule, eng::FillRule::EvenOdd);
    for (Vec2 p : oval->subpaths[0].points) {
        // Dividing by the radii turns the ellipse into a unit circle. The margin of 0.011 is then
        // 0.11 units along the short radius of 10.
        EXPECT_NEAR(std::hypot((p.x - 50) / 20, (p.y - 50) / 10), 1.0f, 0.011f);
    }

    const SvgShape* tri = Find(doc, "tri");
    ASSERT_NE(tri, nullptr);
    EXPECT_TRUE(tri->subpaths[0].closed);
    const SvgShape* open = Find(doc, "open");
    ASSERT_NE(open, nullptr);
    // Leaving the polyline open is what sets it apart from the polygon, which closes without
    // repeating its first point.
    EXPECT_FALSE(open->subpaths[0].closed);
    EXPECT_TRUE(open->stroked);
    EXPECT_FALSE(open->filled);
    // The path has two moves, each followed by its own z, and both parts stay in one shape.
    EXPECT_EQ(Find(doc, "two")->subpaths.size(), 2u);
}

// The flattening tolerance is in document units after the transform: a circle scaled up by a
// group needs more points than the same circle unscaled.
TEST(SvgParser, FlatteningToleranceHoldsAfterTransform) {
    SvgDocument doc = ParseOk(R"svg(<svg viewBox="0 0 1000 1000">
      <circle id="small" cx="5" cy="5" r="4"/>
      <g transform="scale(100)"><circle id="big" cx="5" cy="5" r="4"/></g>
    </svg>)svg");
    const SvgShape* small = Find(doc, "small");
    const SvgShape* big = Find(doc, "big");
    ASSERT_TRUE(small && big);
    // At a fixed tolerance the number of points grows with about the square root of the radius, so
    // 100 times the radius asks for about ten times as many. More than four times leaves room for
    // rounding in the small circle.
    EXPECT_GT(big->subpaths[0].points.size(), 4 * small->subpaths[0].points.size());
    for (Vec2 p : big->subpaths[0].points) {
        // Centre 5 and radius 4 become 500 and 400, and the margin is the same 0.11 that the
        // unscaled circles get.
        EXPECT_NEAR(std::hypot(p.x - 500, p.y - 500), 400.0f, 0.11f);
    }
}

TEST(SvgParser, UnknownThingsAreSkippedWithOneWarningEach) {
    eng::LogCapture log;
    SvgDocument doc = ParseOk(R"svg(<svg viewBox="0 0 10 10">
      <text x="1">hello</text><text x="2">again</text>
      <rect width="1" height="1" frobnicate="1"/><rect width="2" height="2" frobnicate="2"/>
      <rect width="3" height="3" fill="url(#nowhere)"/>
      <rect width="4" height="4" fill="url(#nowhere) #f00"/>
    </svg>)svg");
    // Only the text elements are dropped. An unknown attribute or an unusable fill does not cost a
    // rectangle its place.
    ASSERT_EQ(doc.shapes.size(), 4u);
    EXPECT_EQ(doc.shapes[3].fill, (Colour32{255, 0, 0, 255}));  // the fallback colour
    // Each of these faults occurs twice in the document but must be logged once, whichever element
    // it is on.
    EXPECT_EQ(log.Count("<text>"), 1);
    EXPECT_EQ(log.Count("frobnicate"), 1);
    EXPECT_EQ(log.Count("gradients"), 1);
    EXPECT_TRUE(log.Contains("test.svg:2:"));
}

// Broken geometry loses that shape (or the part after the fault), never the document.
TEST(SvgParser, BrokenShapesAreWarnedAboutNotFatal) {
    eng::LogCapture log;
    SvgDocument doc = ParseOk(R"svg(<svg viewBox="0 0 10 10">
      <circle id="c" r="abc"/>
      <path id="p" d="M0 0 L10 0 L10 x"/>
      <rect id="r" width="2" height="2" fill="#zz0000" transform="rotate(oops)"/>
    </svg>)svg");
    // Without a usable radius there is nothing to draw, so the whole circle goes.
    EXPECT_EQ(Find(doc, "c"), nullptr);
    ASSERT_NE(Find(doc, "p"), nullptr);
    // The points (0, 0) and (10, 0) come before the fault in the third one and are kept.
    EXPECT_EQ(Find(doc, "p")->subpaths[0].points.size(), 2u);
    ASSERT_NE(Find(doc, "r"), nullptr);
    // Both the colour and the transform are bad here; the shape survives and its fill becomes
    // opaque black.
    EXPECT_EQ(Find(doc, "r")->fill, (Colour32{0, 0, 0, 255}));  // bad values fall back
    EXPECT_TRUE(log.Contains("test.svg:2: <circle>"));
    EXPECT_TRUE(log.Contains("test.svg:3: <path>"));
    EXPECT_TRUE(log.Contains("#zz0000"));
    EXPECT_TRUE(log.Contains("rotate(oops)"));
}

struct DamagedCase {
    const char* name;
    // A std::string rather than a char pointer, because one case holds a zero byte in the middle
    // and is built with its length, 15.
    std::string text;
    const char* where;  // what the error must contain
};

// Balanced groups around nothing, so that depth is the only fault. The test allows 2000 elements
// and nests 5000, yet expects the nesting error, so the depth limit has to strike first.
std::string Nested(int depth) {
    std::string s = "<svg viewBox=\"0 0 1 1\">";
    for (int i = 0; i < depth; ++i) s += "<g>";
    for (int i = 0; i < depth; ++i) s += "</g>";
    return s + "</svg>";
}

// One polyline with count points, all the same; it stays a single element, so only the point limit
// can stop it.
std::string ManyPoints(int count) {
    std::string s = "<svg viewBox=\"0 0 1 1\"><polyline points=\"";
    for (int i = 0; i < count; ++i) s += "1 1 ";
    return s + "\"/></svg>";
}

// Siblings that close themselves, so the element count grows while the depth does not.
std::string ManyElements(int count) {
    std::string s = "<svg viewBox=\"0 0 1 1\">";
    for (int i = 0; i < count; ++i) s += "<g/>";
    return s + "</svg>";
}

TEST(SvgParser, DamagedFilesGiveOneClearError) {
    const DamagedCase cases[] = {
        {"empty", "", "test.svg:1: no element"},
        {"text only", "hello", "test.svg:1: no element"},
        {"unterminated tag", "<svg viewBox=\"0 0 1 1\">\n<path d=\"M0 0\"", "test.svg:2:"},
        {"unterminated value", "<svg viewBox=\"0 0 1 1\">\n\n<path d=\"M0 0/></svg>",
         "test.svg:3:"},
        {"unterminated comment", "<svg viewBox=\"0 0 1 1\"><!-- oops </svg>", "comment"},
        {"never closed", "<svg viewBox=\"0 0 1 1\"><g>", "never closed"},
        {"mismatched end", "<svg viewBox=\"0 0 1 1\">\n<g></svg>", "test.svg:2: end tag </svg>"},
        {"stray end", "</svg>", "does not match"},
        {"two roots", "<svg viewBox=\"0 0 1 1\"/><svg/>", "more than one root"},
        {"not svg", "<html/>", "not <svg>"},
        {"unquoted", "<svg viewBox=0/>", "not quoted"},
        {"no value", "<svg viewBox/>", "has no value"},
        {"bad entity", "<svg viewBox=\"0 0 1 1\" id=\"&bogus;\"/>", "entity"},
        {"bad viewBox", "<svg viewBox=\"0 0 abc 1\"/>", "bad viewBox"},
        {"empty viewBox", "<svg viewBox=\"0 0 0 1\"/>", "empty or too large"},
        {"huge viewBox", "<svg viewBox=\"0 0 1e30 1\"/>", "too large"},
        {"huge width", "<svg viewBox=\"0 0 1 1\" width=\"1e12\" height=\"1\"/>", "too large"},
        {"no size", "<svg/>", "needs a viewBox"},
        {"bad width", "<svg width=\"wide\" height=\"1\"/>", "bad width"},
        {"deep nesting", Nested(5000), "nested deeper"},
        {"many points", ManyPoints(3000), "points"},
        {"many elements", ManyElements(3000), "elements"},
        {"junk bytes", std::string("<svg\0\xff\x80 viewBox", 15), "test.svg:1:"},
    };
    eng::SvgParseOptions options;
    // Lowered limits let documents of 3000 points or elements go over them without large test
    // data.
    options.maxPoints = 2000;
    options.maxElements = 2000;
    for (const DamagedCase& c : cases) {
        // Capture and parser are new for each case, so the count below covers this case's messages
        // alone.
        eng::LogCapture log;
        eng::SvgParser parser(options);
        EXPECT_FALSE(parser.Parse(c.text, "test.svg").has_value()) << c.name;
        // Only a telling part of the message is compared, with the line number where the place of
        // the fault matters.
        EXPECT_NE(parser.Error().find(c.where), std::string::npos)
            << c.name << ": " << parser.Error();
        // The error returned by Error() must also reach the log, exactly once and not again from
        // an outer level.
        EXPECT_EQ(log.Count(parser.Error()), 1) << c.name;
    }
}

TEST(SvgParser, AFileFullOfFaultsDoesNotFloodTheLog) {
    std::string text = "<svg viewBox=\"0 0 1 1\">";
    for (int i = 0; i < 500; ++i) text += "<circle r=\"x\"/>";
    text += "</svg>";
    eng::LogCapture log;
    SvgDocument doc = ParseOk(text);
    EXPECT_TRUE(doc.shapes.empty());
    // 500 faults must leave only a handful of lines, and the log has to say that it stopped
    // reporting. The parse still succeeds, with no shapes.
    EXPECT_LE(log.Warnings(), 21);
    EXPECT_TRUE(log.Contains("no further warnings"));
}

TEST(SvgParser, LoadsAFile) {
    testsupport::TempFolder folder;
    std::filesystem::path path = folder.Path() / "svg_parser_load.svg";
    {
        // The inner block closes the stream, which writes the text out, before the parser opens
        // the file.
        std::ofstream out(path);
        out << "<svg viewBox=\"0 0 4 4\"><g id=\"regions\"><rect id=\"a\" width=\"2\" "
               "height=\"2\"/></g></svg>";
    }
    eng::SvgParser parser;
    std::optional<SvgDocument> doc = parser.Load(path);
    // Removed before the assertions, since a failed ASSERT leaves the test at once. The parsed
    // document does not need the file any more.
    std::filesystem::remove(path);
    ASSERT_TRUE(doc.has_value()) << parser.Error();
    ASSERT_EQ(doc->shapes.size(), 1u);
    // A plain top-level group gives its id as the layer, without any inkscape attribute.
    EXPECT_EQ(doc->shapes[0].layerId, "regions");
    EXPECT_TRUE(parser.Error().empty());
}

// The fuzzer's seed pictures live beside the content folder, in the repository.
std::filesystem::path SeedFolder() {
    return std::filesystem::path(COLOURING_SOURCE_DIR) / "fuzz/corpus/svg";
}

TEST(SvgParser, SeedPicturesAreValid) {
    int seeds = 0;
    // Each entry of the folder is loaded, whatever its extension, so anything put there has to
    // parse as a picture.
    for (const auto& entry : std::filesystem::directory_iterator(SeedFolder())) {
        eng::SvgParser parser;
        EXPECT_TRUE(parser.Load(entry.path()).has_value()) << parser.Error();
        ++seeds;
    }
    // Keeps the test from passing on an empty folder, where the loop would check nothing.
    EXPECT_GE(seeds, 3);
}

// What an Inkscape save contains beyond the drawing (editor state, namespaced attributes,
// long style strings) is read without a single warning.
TEST(SvgParser, InkscapeSaveReadsWithoutWarnings) {
    eng::LogCapture log;
    eng::SvgParser parser;
    std::optional<SvgDocument> doc = parser.Load(SeedFolder() / "inkscape_layers.svg");
    ASSERT_TRUE(doc.has_value()) << parser.Error();
    EXPECT_EQ(log.Warnings(), 0) << (log.Lines().empty() ? "" : log.Lines()[0]);
    // These checks are tied to the content and order of the seed file, so editing that picture
    // means updating them.
    ASSERT_EQ(doc->shapes.size(), 4u);
    EXPECT_EQ(doc->shapes[0].id, "balloon");
    EXPECT_EQ(doc->shapes[0].layerId, "regions");
    // The same colour written in SVG is #e63946.
    EXPECT_EQ(doc->shapes[0].fill, (Colour32{0xe6, 0x39, 0x46, 255}));
    EXPECT_FALSE(doc->shapes[0].stroked);
    EXPECT_EQ(doc->shapes[1].id, "star");
    EXPECT_EQ(doc->shapes[2].layerId, "outline");
    EXPECT_FLOAT_EQ(doc->shapes[2].strokeWidth, 12);
    EXPECT_EQ(doc->shapes[3].element, "ellipse");
}

TEST(SvgParser, MissingFileIsAnError) {
    eng::LogCapture log;
    eng::SvgParser parser;
    // A file that cannot be opened gives an empty result like a damaged one, and the log names the
    // path.
    EXPECT_FALSE(parser.Load("/nonexistent/picture.svg").has_value());
    EXPECT_TRUE(log.Contains("/nonexistent/picture.svg"));
}

}  // namespace
