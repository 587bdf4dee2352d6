/*
 * Draws buttons, icons, panels and the hint hand from signed distance shapes and shares the
 * results. The public functions at the end settle their arguments, look in a static cache and call
 * a drawing function on a miss. Buttons and panels come in caller-chosen sizes and are drawn in
 * bands of rows, while icons and the hand have fixed sizes and are drawn in one go. Icon buttons
 * and plain icon pictures take their outlines from the same shape function, so a change to an icon
 * shows in both.
 */
#include "content/art/UiArt.h"

#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "content/art/RoundButtonArt.h"
#include "content/art/Sketch.h"
#include "engine/core/Log.h"

namespace Content::Art {

namespace {

using eng::Colour32;

// Has the same value as the outline colour in SwatchPictures.cpp but is a separate constant;
// change both to keep the pictures alike.
const ColourF kLine = Rgb(52, 40, 62);
const ColourF kWhite = Rgb(255, 255, 255);
constexpr float kPi = 3.14159265f;

// The icon shapes, in a 128 x 128 button centred on (64, 66).
float IconShape(Icon icon, Vec2 p) {
    // The result is negative inside the icon. Across the cases min joins parts, max cuts them, and
    // subtracting a constant after a polygon grows it and rounds its corners.
    switch (icon) {
        case Icon::Back:
        case Icon::Next: {
            // Back is Next mirrored about x = 64: the arrow's point at x = 92 lands on 36.
            Vec2 q = icon == Icon::Back ? Vec2{128.0f - p.x, p.y} : p;
            float shaft = SdRoundBox(q, {56, 66}, {18, 9}, 4);
            const Vec2 head[] = {{62, 94}, {92, 66}, {62, 38}};
            return std::min(shaft, SdPolygon(q, head) - 3.0f);
        }
        case Icon::Retry: {
            Vec2 q = p - Vec2{64, 66};
            // A ring with radii from 19 to 33 round the button's centre.
            float ring = std::fabs(Length(q) - 26.0f) - 7.0f;
            float angle = std::atan2(q.y, q.x);  // a gap at the top right for the arrow head
            float gap = (angle > 0.35f && angle < 1.35f) ? 1.0f : -1.0f;
            // Inside the gap the distance is held at 6 or more. That exceeds the 4 pixels by which
            // DrawIconPicture grows the shape for its outline and shadow, so neither creeps into
            // the gap. The arrow head is joined after this cut, since it reaches into the gap
            // itself.
            float arc = gap > 0 ? std::max(ring, 6.0f) : ring;
            const Vec2 head[] = {{68, 106}, {96, 90}, {72, 78}};
            return std::min(arc, SdPolygon(p, head) - 2.0f);
        }
        case Icon::Home: {
            const Vec2 roof[] = {{30, 68}, {64, 100}, {98, 68}};
            float house = std::min(SdPolygon(p, roof) - 3.0f, SdRoundBox(p, {64, 52}, {24, 22}, 3));
            float door = SdRoundBox(p, {64, 42}, {7, 12}, 3);
            float chimney = SdRoundBox(p, {86, 90}, {5, 10}, 1);
            // The negated door is cut out of the house, so whatever lies behind the icon shows
            // through the opening.
            return std::min(std::max(house, -door), chimney);
        }
        case Icon::Music: {
            // The second note is the first moved 40 right and 8 up, and the beam climbs by the
            // same 8; move the parts together.
            float heads = std::min(SdEllipse(Rotate(p - Vec2{46, 44}, 0.4f), {}, {12, 9}),
                                   SdEllipse(Rotate(p - Vec2{86, 52}, 0.4f), {}, {12, 9}));
            float stems = std::min(SdRoundBox(p, {55, 72}, {3.5f, 28}, 1),
                                   SdRoundBox(p, {95, 80}, {3.5f, 28}, 1));
            const Vec2 beam[] = {{52, 104}, {98, 112}, {98, 98}, {52, 90}};
            return std::min(std::min(heads, stems), SdPolygon(p, beam));
        }
        case Icon::Speaker: {
            const Vec2 cone[] = {{26, 56}, {42, 56}, {62, 38}, {62, 94}, {42, 76}, {26, 76}};
            float body = SdPolygon(p, cone) - 2.0f;
            Vec2 q = p - Vec2{62, 66};
            float waves = 1e9f;
            // Two arcs round the front of the cone, 8 pixels thick. Within 0.75 radians of
            // straight right the -9 leaves w as it is, since w does not go below -4; elsewhere the
            // 9 pushes the point well outside.
            for (float r : {14.0f, 27.0f}) {
                float w = std::fabs(Length(q) - r) - 4.0f;
                waves = std::min(
                    waves, std::max(w, std::fabs(std::atan2(q.y, q.x)) > 0.75f ? 9.0f : -9.0f));
            }
            return std::min(body, waves);
        }
        case Icon::Close: {
            float a = SdSegment(p, {42, 44}, {86, 88}, 9);
            float b = SdSegment(p, {42, 88}, {86, 44}, 9);
            return std::min(a, b);
        }
        case Icon::BrushSmall:
            return SdCircle(p, {64, 66}, 12);
        case Icon::BrushMedium:
            return SdCircle(p, {64, 66}, 22);
        case Icon::BrushLarge:
            return SdCircle(p, {64, 66}, 34);
        case Icon::Tick:
            return std::min(SdSegment(p, {36, 68}, {56, 46}, 9),
                            SdSegment(p, {56, 46}, {94, 90}, 9));
        case Icon::Play: {
            const Vec2 triangle[] = {{50, 96}, {96, 66}, {50, 36}};
            return SdPolygon(p, triangle) - 5.0f;
        }
        case Icon::Undo: {
            Vec2 q = p - Vec2{68, 62};
            // The ring's middle line meets the left side at x = 68 - 27 = 41, which is where the
            // arrow head's tip is placed.
            float ring = std::fabs(Length(q) - 27.0f) - 7.5f;
            // Open below, from the bottom right round to the left end, where the head points
            // down.
            float arc = std::atan2(q.y, q.x) > -0.8f ? ring : std::max(ring, 6.0f);
            const Vec2 head[] = {{21, 64}, {61, 64}, {41, 36}};
            return std::min(arc, SdPolygon(p, head) - 3.0f);
        }
    }
    // A value outside the enum gives a point far from any shape, so nothing is filled.
    return 1e9f;
}

eng::TexturePtr DrawIconButton(Icon icon, ColourF colour) {
    return DrawRoundButton(
        colour, [icon](Vec2 p) { return IconShape(icon, p); }, "icon button");
}

// The icon shapes have fixed coordinates that are not scaled to n, so a change of kIconButtonSize
// would need new shapes as well.
eng::TexturePtr DrawIconPicture(Icon icon) {
    const int n = kIconButtonSize;
    Sketch s(n, n);
    // Looking up the shape 4 higher draws it 4 lower: a centre at y = 66 appears at 62. This soft
    // shadow goes first so that the icon covers its middle.
    s.Fill([&](Vec2 p) { return IconShape(icon, p + Vec2{0, 4}) - 4.0f; }, Rgb(0, 0, 0, 50));
    s.FillOutlined([&](Vec2 p) { return IconShape(icon, p); }, kWhite, kLine, 4.0f);
    return s.ToTexture("icon picture");
}

// Rows [firstRow, endRow) of a button face.
Sketch DrawButton(int w, int h, ColourF colour, int firstRow, int endRow) {
    // The geometry below comes from the full w and h, not from the rows asked for, so that
    // separately drawn bands line up.
    Sketch s(w, h, firstRow, endRow);
    // The corner radius grows with the height, 36.5 for a height of 96, and stops at 40 from about
    // 105 up.
    float r = std::min(h * 0.38f, 40.0f);
    // The margins leave room for the 3 pixel shifts and the outline. At a height of 96 the face
    // spans y = 11 to 91 and the lip 5 to 85; with 4 pixels of outline that is 1 to 95, just
    // inside the picture.
    Vec2 half{w * 0.5f - 5.0f, h * 0.5f - 8.0f};
    auto face = [&](Vec2 p) { return SdRoundBox(p, {w * 0.5f, h * 0.5f + 3.0f}, half, r); };
    auto lip = [&](Vec2 p) { return SdRoundBox(p, {w * 0.5f, h * 0.5f - 3.0f}, half, r); };
    s.Fill([&](Vec2 p) { return std::min(face(p), lip(p)) - 4.0f; }, kLine);
    // The lip must come before the face, which covers it except for the 6 pixels showing below;
    // that edge makes the button look raised.
    s.Fill(lip, Shade(colour, 0.7f));
    s.Fill(face, [&](Vec2 p) {
        return Mix(Shade(colour, 0.94f), Lighten(colour, 0.15f), Clamp01(p.y / h));
    });
    // The face's upper edge, 91 for a height of 96. The shine is a strip from 5 to 15 pixels
    // beneath it, kept at least 4 inside the face.
    float top = h * 0.5f + 3.0f + half.y;
    s.FillInside(
        [&](Vec2 p) {
            return std::max(SdRoundBox(p, {w * 0.5f, top - 10.0f}, {half.x - r * 0.6f, 5.0f}, 5.0f),
                            face(p) + 4.0f);
        },
        Rgb(255, 255, 255, 110));
    return s;
}

// Rows [firstRow, endRow) of a panel.
Sketch DrawPanel(int w, int h, ColourF border, int firstRow, int endRow) {
    // Bands work as in DrawButton: the shapes depend on the panel's size alone.
    Sketch s(w, h, firstRow, endRow);
    const ColourF cream = Rgb(255, 248, 228);
    Vec2 centre{w * 0.5f, h * 0.5f};
    Vec2 half{w * 0.5f - 6.0f, h * 0.5f - 6.0f};
    // A panel of 512 x 384 gets a radius of about 46; the limit of 48 is reached when the shorter
    // side is 400.
    float r = std::min(std::min(w, h) * 0.12f, 48.0f);
    auto outer = [&](Vec2 p) { return SdRoundBox(p, centre, half, r); };
    auto inner = [&](Vec2 p) { return SdRoundBox(p, centre, half - Vec2{18, 18}, r * 0.7f); };
    s.FillOutlined(
        outer,
        [&](Vec2 p) { return Mix(Shade(border, 0.9f), Lighten(border, 0.12f), Clamp01(p.y / h)); },
        kLine, 4.0f);
    s.FillOutlined(
        inner, [&](Vec2 p) { return Mix(Rgb(252, 238, 210), cream, Clamp01(p.y / h)); },
        Shade(border, 0.7f), 3.0f);
    // Stitches along the border: dashes on a rounded path halfway across it.
    s.Fill(
        [&](Vec2 p) {
            // The border is 18 wide, so an inset of 9 runs along its middle. The absolute value
            // turns the box into a line, 3 pixels thick.
            float d = std::fabs(SdRoundBox(p, centre, half - Vec2{9, 9}, r * 0.85f)) - 1.5f;
            // Dashes of 8 and gaps of 8 along the straight sides, measured on x + y so that one
            // formula serves both directions. At x + y = 96 the value is -4, the middle of a dash;
            // at 104 it is 4, the middle of a gap. The 1000 keeps fmod's argument positive.
            float dash = std::fabs(std::fmod(p.x + p.y + 1000.0f, 16.0f) - 8.0f) - 4.0f;
            return std::max(d, dash);
        },
        Rgb(255, 255, 255, 200));
    return s;
}

// Both frames share one set of shapes and differ in the shift, the finger's length and the burst.
// Tapping puts the centre of the fingertip at y = 118, resting at 140.
eng::TexturePtr DrawHintHand(int frame) {
    Sketch s(kHintHandWidth, kHintHandHeight);
    const ColourF skin = Rgb(255, 205, 160), sleeve = Rgb(80, 150, 240);
    bool tapping = frame == 1;
    // Tapping: the hand is pressed down and the finger bends a little toward the screen.
    Vec2 shift{0, tapping ? -2.0f : 6.0f};
    float fingerTop = tapping ? 120.0f : 134.0f;
    // Moves a picture point into the hand's frame. Shapes of the hand have to go through this, or
    // they would stay behind when the frame changes.
    auto at = [&](Vec2 p) { return p - shift; };
    auto palm = [&](Vec2 p) { return SdRoundBox(at(p), {68, 56}, {28, 28}, 16); };
    auto finger = [&](Vec2 p) { return SdSegment(at(p), {56, 70}, {56, fingerTop}, 12.5f); };
    auto knuckles = [&](Vec2 p) {
        Vec2 q = at(p);
        return std::min(std::min(SdCircle(q, {78, 80}, 11), SdCircle(q, {90, 67}, 10)),
                        SdCircle(q, {92, 52}, 9));
    };
    auto thumb = [&](Vec2 p) { return SdSegment(at(p), {48, 48}, {32, 72}, 10); };
    auto cuff = [&](Vec2 p) { return SdRoundBox(at(p), {68, 20}, {30, 13}, 6); };
    auto hand = [&](Vec2 p) {
        // Palm and finger join sharply, as do knuckles and thumb; the two groups then meet with a
        // small 3 pixel blend.
        return SmoothUnion(std::min(palm(p), finger(p)), std::min(knuckles(p), thumb(p)), 3.0f);
    };
    if (tapping) {
        // A burst of short rays around the fingertip.
        Vec2 tip{56, fingerTop + shift.y + 14.0f};
        // Five rays at 18, 54, 90, 126 and 162 degrees, a fan over the fingertip. They are drawn
        // before the hand, so its outline covers them where they come close.
        for (int i = 0; i < 5; ++i) {
            float a = kPi * (0.1f + 0.2f * i);
            Vec2 dir{std::cos(a), std::sin(a)};
            Vec2 a0 = tip + dir * 10.0f, a1 = tip + dir * 20.0f;
            s.FillOutlined([&](Vec2 p) { return SdSegment(p, a0, a1, 2.5f); }, Rgb(255, 220, 60),
                           kLine, 2.0f);
        }
    }
    // Hand and cuff share one silhouette, so the rim runs round both without a line at the wrist.
    s.Fill([&](Vec2 p) { return std::min(hand(p), cuff(p)) - 4.0f; }, kLine);
    s.Fill(hand, [&](Vec2 p) { return Mix(Shade(skin, 0.9f), skin, Clamp01((p.x - 30) / 50)); });
    // Creases between the curled fingers and at the finger's base.
    for (Vec2 c : {Vec2{80, 73}, Vec2{88, 59}}) {
        s.FillInside(
            [&](Vec2 p) {
                Vec2 q = at(p) - c;
                // A thin ring of radius 9, cut to the part left of x = 2 from its centre, leaves a
                // curved crease.
                return std::max(std::fabs(Length(q) - 9.0f) - 1.2f, q.x - 2.0f);
            },
            Shade(skin, 0.55f));
    }
    s.FillInside(
        [&](Vec2 p) {
            return SdSegment(at(p), {47, 72}, {62, 72}, 1.2f);
        },
        Shade(skin, 0.6f));
    // Fingernail and shine.
    s.FillInside(
        [&](Vec2 p) {
            return SdRoundBox(at(p), {56, fingerTop - 1.0f}, {5, 5}, 4);
        },
        Rgb(255, 232, 222));
    s.FillInside(
        [&](Vec2 p) {
            return SdSegment(at(p), {51, 84}, {51, fingerTop - 10.0f}, 2.5f);
        },
        Rgb(255, 255, 255, 120));
    // Painted after the hand to cover the bottom of the palm, which reaches about 5 pixels into
    // the cuff.
    s.Fill(cuff, [&](Vec2 p) { return Mix(Shade(sleeve, 0.85f), sleeve, Clamp01(p.y / 30)); });
    s.FillInside([&](Vec2 p) { return std::max(std::fabs(at(p).y - 26.0f) - 2.0f, cuff(p)); },
                 Rgb(255, 255, 255, 170));
    return s.ToTexture(tapping ? "hint hand tapping" : "hint hand");
}

}  // namespace

// One texture is kept per size and colour for the rest of the program, so a size that changes
// continuously would keep adding pictures.
eng::TexturePtr ButtonBackground(int width, int height, Colour32 colour) {
    // One bad side replaces both: 20 x 300 becomes 256 x 96. This happens before the lookup, so
    // bad sizes share the fallback's cache entry, and the warning repeats on each such call.
    if (width < 32 || height < 32 || width > 2048 || height > 2048) {
        eng::Log::Warning("button size " + std::to_string(width) + " x " + std::to_string(height) +
                          " is out of range 32..2048; drawing 256 x 96");
        width = 256, height = 96;
    }
    static std::map<std::tuple<int, int, std::uint32_t>, eng::TexturePtr> cache;
    // Alpha is not part of the key, so colours that differ in alpha alone share the first picture
    // made.
    std::uint32_t key = colour.r | (colour.g << 8) | (colour.b << 16);
    eng::TexturePtr& slot = cache[{width, height, key}];
    if (!slot) {
        const eng::ColourF face = eng::ToColourF(colour);
        slot = DrawnInBands(
            width, height, kArtBandRows,
            [width, height, face](int first, int end) {
                // Size and colour are captured by value because bands may still be drawn after
                // this function has returned.
                return DrawButton(width, height, face, first, end);
            },
            "button");
    }
    return slot;
}

eng::TexturePtr IconButton(Icon icon, Colour32 colour) {
    static std::map<std::pair<int, std::uint32_t>, eng::TexturePtr> cache;
    std::uint32_t key = colour.r | (colour.g << 8) | (colour.b << 16);
    eng::TexturePtr& slot = cache[{static_cast<int>(icon), key}];
    if (!slot) slot = DrawIconButton(icon, eng::ToColourF(colour));
    return slot;
}

// The picture has fixed colours, white with a dark outline, so the icon alone is enough as a key.
eng::TexturePtr IconPicture(Icon icon) {
    static std::map<int, eng::TexturePtr> cache;
    eng::TexturePtr& slot = cache[static_cast<int>(icon)];
    if (!slot) slot = DrawIconPicture(icon);
    return slot;
}

// Follows the same steps as ButtonBackground with a larger minimum, since the border and the inner
// panel need the room: at 96 the cream area is 48 pixels across.
eng::TexturePtr PanelBackground(int width, int height, Colour32 border) {
    if (width < 96 || height < 96 || width > 2048 || height > 2048) {
        eng::Log::Warning("panel size " + std::to_string(width) + " x " + std::to_string(height) +
                          " is out of range 96..2048; drawing 512 x 384");
        width = 512, height = 384;
    }
    static std::map<std::tuple<int, int, std::uint32_t>, eng::TexturePtr> cache;
    std::uint32_t key = border.r | (border.g << 8) | (border.b << 16);
    eng::TexturePtr& slot = cache[{width, height, key}];
    if (!slot) {
        const eng::ColourF colour = eng::ToColourF(border);
        slot = DrawnInBands(
            width, height, kArtBandRows,
            [width, height, colour](int first, int end) {
                return DrawPanel(width, height, colour, first, end);
            },
            "panel");
    }
    return slot;
}

eng::TexturePtr HintHand(int frame) {
    // The frame indexes a two-element array below, so it has to be put in range first; 5, for
    // example, becomes 0.
    if (frame != 0 && frame != 1) {
        eng::Log::Warning("hint hand has frames 0 and 1, not " + std::to_string(frame));
        frame = 0;
    }
    static eng::TexturePtr frames[2];
    if (!frames[frame]) frames[frame] = DrawHintHand(frame);
    return frames[frame];
}

}  // namespace Content::Art
