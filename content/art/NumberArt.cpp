/*
 * Draws the badge in one go and the victory picture in bands, each kept in a static after its
 * first request. DrawVictoryPicture may run several times with different rows, so it places
 * everything from constants and a fixed hash; anything random would break shapes at the band
 * edges. Later shapes cover earlier ones: confetti, sparkles, star, then face.
 */
#include "content/art/NumberArt.h"

#include <cmath>

#include "content/art/Sketch.h"

namespace Content::Art {

namespace {

const ColourF kLine = Rgb(52, 40, 62);

eng::TexturePtr MakeNumberBadge() {
    const float c = kNumberBadgeSize / 2.0f;
    Sketch s(kNumberBadgeSize, kNumberBadgeSize);
    s.FillOutlined(
        [c](Vec2 p) {
            // Radius 26 in a 64 pixel square leaves 6 pixels around the disc, room for the 4 pixel
            // outline.
            return SdCircle(p, {c, c}, c - 6);
        },
        Rgb(255, 255, 255), kLine, 4);
    return s.ToTexture("number badge");
}

// Rows [firstRow, endRow) of the victory picture.
Sketch DrawVictoryPicture(int firstRow, int endRow) {
    const int n = kVictoryPictureSize;
    const Vec2 centre{n / 2.0f, n / 2.0f - 6};
    Sketch s(n, n, firstRow, endRow);
    // Confetti: little tilted bars in the crayon colours, scattered by a fixed hash.
    const ColourF confetti[] = {Rgb(229, 36, 46),   Rgb(30, 86, 204),  Rgb(22, 150, 64),
                                Rgb(255, 118, 182), Rgb(128, 56, 178), Rgb(84, 196, 245)};
    for (std::uint32_t i = 0; i < 26; ++i) {
        const Vec2 at{8 + Hash01(i, 1, 7) * (n - 16), 8 + Hash01(i, 2, 7) * (n - 16)};
        // Bars centred this near the middle would lie mostly behind the star. They are dropped,
        // not moved, so fewer than 26 may show.
        if (Length(at - centre) < 96) continue;
        // A bar looks the same after half a turn, so just under pi radians covers nearly every
        // slant.
        const float tilt = Hash01(i, 3, 7) * 3.1f;
        const Vec2 half = Rotate({7, 0}, tilt);
        s.Fill([&](Vec2 p) { return SdSegment(p, at - half, at + half, 3); }, confetti[i % 6]);
    }
    // Sparkles: four-pointed glints beside the star.
    for (const Vec2 at : {Vec2{36, 200}, Vec2{222, 190}, Vec2{214, 52}}) {
        s.Fill(
            [at](Vec2 p) {
                const Vec2 q = p - at;
                return std::min(SdRoundBox(q, {}, {3, 14}, 3), SdRoundBox(q, {}, {14, 3}, 3));
            },
            Rgb(255, 214, 60));
    }
    auto star = [centre](Vec2 p) { return SdStar5(p, centre, 100, 0.5f); };
    // Adding 6 to the distance pulls the star's edge in by 6 pixels.
    s.FillOutlined([&](Vec2 p) { return star(p) + 6; },
                   [centre](Vec2 p) {
                       // Runs from 0 at 90 pixels below the centre, deep orange, to 1 at 90 above,
                       // pale yellow.
                       const float t = Clamp01((p.y - centre.y + 90) / 180);
                       return Mix(Rgb(255, 176, 20), Rgb(255, 226, 80), t);
                   },
                   kLine, 6);
    // The face: two eyes and a wide smile.
    for (float dx : {-24.0f, 24.0f}) {
        s.Fill([&](Vec2 p) { return SdEllipse(p, centre + Vec2{dx, 12}, {7, 11}); }, kLine);
    }
    s.Fill(
        [&](Vec2 p) {
            const Vec2 q = p - (centre + Vec2{0, -4});
            // A band 9 pixels wide around radius 28, from 23.5 to 32.5. At its lowest point the
            // cut below gives -22 and the band wins; at the top the cut gives 34, outside.
            const float ring = std::fabs(Length(q) - 28) - 4.5f;
            return std::max(ring, q.y + 6);  // the lower half of the ring only
        },
        kLine);
    // The cheeks are part transparent, so the star's gold shows through the pink.
    for (float dx : {-44.0f, 44.0f}) {
        s.Fill(
            [&](Vec2 p) {
                return SdEllipse(p, centre + Vec2{dx, -10}, {10, 6});
            },
            WithAlpha(Rgb(255, 118, 150), 0.7f));
    }
    return s;
}

}  // namespace

eng::TexturePtr NumberBadge() {
    static const eng::TexturePtr badge = MakeNumberBadge();
    return badge;
}

eng::TexturePtr VictoryPicture() {
    static const eng::TexturePtr picture =
        DrawnInBands(kVictoryPictureSize, kVictoryPictureSize, kSmallArtBandRows,
                     DrawVictoryPicture, "victory picture");
    return picture;
}

}  // namespace Content::Art
