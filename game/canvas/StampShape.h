#pragma once
// The pixels one circular brush stamp covers, for one radius.
//
// A stamp samples every whole degree on every whole radius from 0 to its own, puts each
// sample at the centre plus (cos, sin) x radius in double precision and truncates it toward
// zero. Those samples are kept here once per radius, so a stamp never calls cos or sin.
//
// Where a sample's sum is not negative, truncation is flooring, so the pixel it hits is the
// centre's whole part plus an offset that depends only on the centre's fraction: the offset
// steps up by one where the fraction passes the sample's threshold. From that the shape is
// split once into the pixels every fraction covers (row spans) and the rim pixels that only
// some fractions cover (each with the fraction rectangles that cover it). The few samples
// whose offset lies a hair below a whole number are kept apart and computed one by one,
// because which side of it they land on depends on the centre's size.
//
// These tables give the pixels at non-negative columns and rows. Truncating a negative sum
// is flooring its mirror image, so the pixels of negative sums (a sum between -1 and 0 lands
// on column or row 0; the canvas clips what lies further out) come from the same tables built
// over mirrored samples. A centre whose fraction lies within kFractionMargin of a threshold is
// resolved sample by sample instead, so the result is always exactly that of the samples.

#include <cstdint>
#include <span>
#include <vector>

namespace Paint {

class StampShape {
public:
    // Well above any rounding of a centre + offset sum below kMaxTabledCentre.
    static constexpr double kFractionMargin = 1e-9;
    static constexpr double kMaxTabledCentre = 1 << 20;
    // Offsets this close below a whole number (sin 90 degrees x r is one) land on either
    // side of it by the rounding of centre + offset, which depends on the centre's size, so
    // their samples are never tabled and always computed one by one.
    static constexpr double kSpecialThreshold = 1e-8;
    // Larger radii keep only their samples: their span tables would cost more than they save.
    static constexpr int kMaxTabledRadius = 128;

    // Pixels in one row, as offsets from the centre's whole part.
    struct Span {
        int row, first, last;
    };
    // Fractions fx, fy of the centre with xLo <= fx < xHi and yLo <= fy < yHi.
    struct FractionRect {
        double xLo, xHi, yLo, yHi;
        bool Holds(double fx, double fy) const {
            return xLo <= fx && fx < xHi && yLo <= fy && fy < yHi;
        }
        bool operator==(const FractionRect&) const = default;
    };
    struct RimPixel {
        int dx, dy;
        std::uint32_t firstRect, rectCount;
    };

    // mirrorX, mirrorY: the shape of the negated x or y offsets.
    explicit StampShape(int radius, bool mirrorX = false, bool mirrorY = false);

    int Radius() const { return radius_; }

    // The angle of a whole degree, in single precision as the stamp computes it.
    static float SampleAngle(int degree) {
        return static_cast<float>(degree) * 3.14159274f / 180.0f;
    }

    // Offsets of every sample, ring by ring, 360 per ring: cos(angle) x r and sin(angle) x r.
    std::span<const double> SampleX() const { return sampleX_; }
    std::span<const double> SampleY() const { return sampleY_; }

    // True when Spans, the rim pixels and the special samples give exactly the samples' pixels
    // at non-negative columns and rows for this centre.
    bool TablesHold(double cx, double cy) const;

    // Pixels covered for every fraction, grouped by row, rows ascending.
    std::span<const Span> Spans() const { return spans_; }
    // Rim pixels covered for a centre fraction (fx, fy); call only when TablesHold.
    template <class Visit>
    void ForEachRimPixel(double fx, double fy, Visit&& visit) const {
        for (const RimPixel& p : rim_) {
            const FractionRect* rect = rects_.data() + p.firstRect;
            // Every rectangle is tested, without branching on each: a rim pixel's few
            // rectangles are cheaper to test all than to guess about.
            bool covered = false;
            for (std::uint32_t i = 0; i < p.rectCount; ++i) {
                covered |= (rect[i].xLo <= fx) & (fx < rect[i].xHi) & (rect[i].yLo <= fy) &
                           (fy < rect[i].yHi);
            }
            if (covered) visit(p.dx, p.dy);
        }
    }
    std::span<const RimPixel> RimPixels() const { return rim_; }
    // Bounds of Spans: the offsets every fraction covers.
    int SpanLeft() const { return spanLeft_; }
    int SpanRight() const { return spanRight_; }
    int SpanBottom() const { return spanBottom_; }
    int SpanTop() const { return spanTop_; }
    // Samples left out of the tables, to be computed one by one for every stamp.
    std::span<const std::uint32_t> SpecialSamples() const { return special_; }

private:
    void BuildTables();
    static bool NearAny(const std::vector<double>& sorted, double value);

    int radius_;
    std::vector<double> sampleX_, sampleY_;
    bool tabled_ = false;
    std::vector<Span> spans_;
    std::vector<RimPixel> rim_;
    std::vector<FractionRect> rects_;
    std::vector<std::uint32_t> special_;
    int spanLeft_ = 0, spanRight_ = -1, spanBottom_ = 0, spanTop_ = -1;
    std::vector<double> thresholdsX_, thresholdsY_;  // sorted
};

}  // namespace Paint
