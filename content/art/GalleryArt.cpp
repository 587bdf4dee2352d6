/*
 * Draws the gallery's pictures by filling signed-distance shapes into a Sketch from back to front,
 * so the order of the calls is the order of the layers. In the shapes, min joins two and max keeps
 * their overlap. The functions at the end each hold their texture in a local static: the first
 * call draws it and later callers share it, so a change to it would show wherever it is used. The
 * round buttons pass a shape function to DrawRoundButton instead, and the sparkle is drawn in
 * bands of rows.
 */
#include "content/art/GalleryArt.h"

#include <cmath>

#include "content/art/RoundButtonArt.h"
#include "content/art/Sketch.h"
#include "content/art/UiArt.h"

namespace Content::Art {

namespace {

const ColourF kLine = Rgb(52, 40, 62);
const ColourF kWhite = Rgb(255, 255, 255);
const ColourF kGold = Rgb(246, 190, 60);

// A rounded gold frame around the box `inner`, its wood lines shaded.
template <class Inside>
void DrawFrame(Sketch& s, Vec2 centre, Vec2 half, float border, Inside inside) {
    // `half` is half the frame's outer size; the opening is smaller by `border` on each side, so
    // `half` must exceed `border`.
    auto outer = [&](Vec2 p) { return SdRoundBox(p, centre, half, 14); };
    auto hole = [&](Vec2 p) { return SdRoundBox(p, centre, half - Vec2{border, border}, 6); };
    // The outline reaches 4 pixels past `half`; both callers stop `half` 8 pixels short of the
    // picture's edge to leave room.
    s.Fill([&](Vec2 p) { return outer(p) - 4.0f; }, kLine);
    s.Fill(outer, [&](Vec2 p) {
        return Mix(Shade(kGold, 0.82f), Lighten(kGold, 0.25f),
                   Clamp01((p.y - centre.y + half.y) / (2 * half.y)));
    });
    s.Fill(
        [&](Vec2 p) {
            return std::fabs(SdRoundBox(p, centre, half - Vec2{border * 0.5f, border * 0.5f}, 10)) -
                   1.2f;
        },
        Rgb(255, 236, 170, 200));
    s.Fill([&](Vec2 p) { return hole(p) - 3.0f; }, kLine);
    s.Fill(hole, inside);
}

eng::TexturePtr DrawCardPicture() {
    const int w = kGalleryCardWidth, h = kGalleryCardHeight;
    Sketch s(w, h);
    const Vec2 centre{w * 0.5f, h * 0.5f};
    const Vec2 half{w * 0.5f - 8, h * 0.5f - 8};
    DrawFrame(s, centre, half, 22, [&](Vec2 p) {
        // The opening starts at y = 30, after 8 of margin and 22 of border; the sky is deepest
        // there and pales over 100 pixels.
        return Mix(Rgb(150, 210, 250), Rgb(210, 238, 255), Clamp01((p.y - 30) / 100));
    });
    // Must match the opening DrawFrame cuts (border 22, corner 6), or the scene would spill onto
    // the frame or fall short of it.
    auto inside = [&](Vec2 p) { return SdRoundBox(p, centre, half - Vec2{22, 22}, 6); };
    // A hill, a sun and a flower, kept inside the frame's opening.
    s.FillInside(
        [&](Vec2 p) {
            // The centre lies below the picture: the circle tops out at y = 70, so a low arc shows
            // between 30 and 70.
            return std::max(SdCircle(p, {70, -40}, 110), inside(p));
        },
        Rgb(110, 196, 90));
    s.FillInside(
        [&](Vec2 p) {
            return std::max(SdCircle(p, {150, 110}, 16), inside(p));
        },
        Rgb(255, 214, 60));
    s.FillInside(
        [&](Vec2 p) {
            return std::max(SdSegment(p, {84, 40}, {84, 66}, 2.5f), inside(p));
        },
        Rgb(60, 140, 60));
    for (int petal = 0; petal < 5; ++petal) {
        // A fifth of a turn. Petals 8 pixels out with radius 6 overlap and leave a small hole of
        // radius 2, which the yellow centre covers; they also hide the top of the stem.
        const float a = petal * 1.2566371f;
        const Vec2 at{84 + 8 * std::cos(a), 72 + 8 * std::sin(a)};
        s.FillInside([&](Vec2 p) { return std::max(SdCircle(p, at, 6), inside(p)); },
                     Rgb(236, 92, 120));
    }
    s.FillInside(
        [&](Vec2 p) {
            return std::max(SdCircle(p, {84, 72}, 4.5f), inside(p));
        },
        Rgb(255, 230, 90));
    return s.ToTexture("gallery card");
}

eng::TexturePtr DrawEmptyFrame() {
    const int w = kGalleryCardWidth, h = kGalleryCardHeight;
    Sketch s(w, h);
    DrawFrame(s, {w * 0.5f, h * 0.5f}, {w * 0.5f - 8, h * 0.5f - 8}, 22,
              [](Vec2) { return Rgb(255, 250, 236); });
    return s.ToTexture("empty frame");
}

// A four-pointed twinkle: two thin diamonds crossed.
float SdTwinkle(Vec2 p, Vec2 centre, float radius) {
    const Vec2 q = p - centre;
    const float thin = radius * 0.22f;
    const Vec2 up[] = {{0, radius}, {thin, 0}, {0, -radius}, {-thin, 0}};
    const Vec2 across[] = {{radius, 0}, {0, thin}, {-radius, 0}, {0, -thin}};
    return std::min(SdPolygon(q, up), SdPolygon(q, across));
}

// Rows [firstRow, endRow) of the sparkle.
Sketch DrawSparkle(int firstRow, int endRow) {
    const int n = kSparkleSize;
    // The band limits go to the Sketch alone; the shapes are placed in whole-picture coordinates,
    // so neighbouring bands meet without a step.
    Sketch s(n, n, firstRow, endRow);
    const Vec2 centre{n * 0.5f, n * 0.5f};
    for (int i = 0; i < 8; ++i) {
        // An eighth of a turn, tilted by 0.2 so no twinkle sits on an axis. Even ones are large
        // and gold on the outer ring, odd ones small and white on the inner.
        const float a = i * 0.7853982f + 0.2f;
        const float ring = i % 2 == 0 ? 104.0f : 84.0f;
        const float size = i % 2 == 0 ? 22.0f : 14.0f;
        const Vec2 at = centre + Vec2{ring * std::cos(a), ring * std::sin(a)};
        s.Fill([&](Vec2 p) { return SdTwinkle(p, at, size) - 2.5f; }, Rgb(200, 140, 30, 200));
        s.Fill([&](Vec2 p) { return SdTwinkle(p, at, size); },
               i % 2 == 0 ? Rgb(255, 226, 90) : kWhite);
    }
    return s;
}

eng::TexturePtr DrawKeepFailed() {
    const int w = kKeepFailedWidth, h = kKeepFailedHeight;
    Sketch s(w, h);
    // Shifted left and up by 10 to leave the lower right for the badge.
    const Vec2 centre{w * 0.5f - 10, h * 0.5f + 10};
    const Vec2 half{90, 72};
    auto hole = [&](Vec2 p) { return SdRoundBox(p, centre, half - Vec2{20, 20}, 6); };
    // A grey frame, as though the picture had gone out of it.
    s.Fill([&](Vec2 p) { return SdRoundBox(p, centre, half, 14) - 4.0f; }, kLine);
    s.Fill([&](Vec2 p) { return SdRoundBox(p, centre, half, 14); }, Rgb(178, 176, 186));
    s.Fill([&](Vec2 p) { return hole(p) - 3.0f; }, kLine);
    s.Fill(hole, Rgb(232, 232, 238));
    // A little grey cloud in it.
    auto cloud = [&](Vec2 p) {
        // The box spans the same width as the three circles, -34 to 38, and reaches lowest, to
        // -20, which gives the cloud a flat base.
        return std::min({SdCircle(p, centre + Vec2{-18, -2}, 16),
                         SdCircle(p, centre + Vec2{4, 8}, 20),
                         SdCircle(p, centre + Vec2{24, -4}, 14),
                         SdRoundBox(p, centre + Vec2{2, -10}, {36, 10}, 8)});
    };
    s.FillOutlined(cloud, Rgb(200, 204, 214), kLine, 3);
    // The red badge with a cross.
    const Vec2 badge{w - 52.0f, 48};
    s.FillOutlined([&](Vec2 p) { return SdCircle(p, badge, 34); }, Rgb(236, 92, 120), kLine, 4);
    s.Fill(
        [&](Vec2 p) {
            return std::min(SdSegment(p, badge + Vec2{-14, -14}, badge + Vec2{14, 14}, 6),
                            SdSegment(p, badge + Vec2{-14, 14}, badge + Vec2{14, -14}, 6));
        },
        kWhite);
    return s.ToTexture("keep failed");
}

eng::TexturePtr DrawWaitingThumbnail() {
    const int w = 96, h = 76;
    Sketch s(w, h);
    s.Fill(
        [&](Vec2 p) {
            return SdRoundBox(p, {w * 0.5f, h * 0.5f}, {w * 0.5f - 3, h * 0.5f - 3}, 10);
        },
        Rgb(232, 226, 210));
    s.Fill(
        [&](Vec2 p) {
            return SdRoundBox(p, {w * 0.5f, h * 0.5f}, {w * 0.5f - 12, h * 0.5f - 12}, 5);
        },
        Rgb(250, 246, 236));
    return s.ToTexture("waiting thumbnail");
}

float StarShape(Vec2 p) {
    // Taking 3 off the distance grows the star and rounds its points.
    return SdStar5(p, {64, 64}, 40, 0.45f) - 3.0f;
}

float BinShape(Vec2 p) {
    const Vec2 body[] = {{42, 88}, {86, 88}, {80, 34}, {48, 34}};
    float bin = SdPolygon(p, body) - 3.0f;
    // The body grows by 3 to y = 91, just where the lid begins, so the two touch.
    float lid = SdRoundBox(p, {64, 96}, {28, 5}, 2);
    float handle = SdRoundBox(p, {64, 104}, {9, 5}, 2);
    // Three grooves down the bin.
    float grooves =
        std::min({SdSegment(p, {54, 44}, {55, 78}, 2.5f), SdSegment(p, {64, 44}, {64, 78}, 2.5f),
                  SdSegment(p, {74, 44}, {73, 78}, 2.5f)});
    // max with the negated grooves cuts them out of the body; the lid and handle join afterwards,
    // uncut.
    return std::min(std::max(bin, -grooves), std::min(lid, handle));
}

}  // namespace

eng::TexturePtr KeepButton() {
    static const eng::TexturePtr texture =
        DrawRoundButton(Rgb(246, 176, 40), StarShape, "keep button");
    return texture;
}

eng::TexturePtr BinButton() {
    static const eng::TexturePtr texture =
        DrawRoundButton(Rgb(236, 92, 120), BinShape, "bin button");
    return texture;
}

eng::TexturePtr GalleryCardPicture() {
    static const eng::TexturePtr texture = DrawCardPicture();
    return texture;
}

eng::TexturePtr EmptyFrame() {
    static const eng::TexturePtr texture = DrawEmptyFrame();
    return texture;
}

eng::TexturePtr Sparkle() {
    static const eng::TexturePtr texture =
        DrawnInBands(kSparkleSize, kSparkleSize, kSmallArtBandRows, DrawSparkle, "sparkle");
    return texture;
}

eng::TexturePtr KeepFailed() {
    static const eng::TexturePtr texture = DrawKeepFailed();
    return texture;
}

eng::TexturePtr WaitingThumbnail() {
    static const eng::TexturePtr texture = DrawWaitingThumbnail();
    return texture;
}

}  // namespace Content::Art
