/*
 * Runs the same checks on two number readers, ParseFloat and ParseFloatPortable, each for float
 * and double. Fixed tables cover where reading stops, which error comes back and how ties round,
 * while seeded random values are printed and read back or compared with the C library. Results are
 * compared by their bits, so a wrong last digit or a lost minus on zero fails. The C library's
 * printing and reading follow the program's locale, so the test that changes the locale has to
 * restore it. BitCast, which the comparisons rest on, has its own test at the end.
 */
#include "engine/core/ParseFloat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "engine/core/BitCast.h"

namespace eng {
namespace {

// Plain function pointers, so the lambdas in kReaders can capture nothing. The name ends up in the
// name of each test.
struct Reader {
    const char* name;
    std::from_chars_result (*readFloat)(const char*, const char*, float&);
    std::from_chars_result (*readDouble)(const char*, const char*, double&);
};

const Reader kReaders[] = {
    {"ParseFloat", [](const char* f, const char* l, float& v) { return ParseFloat(f, l, v); },
     [](const char* f, const char* l, double& v) { return ParseFloat(f, l, v); }},
    {"ParseFloatPortable",
     [](const char* f, const char* l, float& v) { return ParseFloatPortable(f, l, v); },
     [](const char* f, const char* l, double& v) { return ParseFloatPortable(f, l, v); }},
};

class ParseFloatTest : public testing::TestWithParam<Reader> {};

struct Case {
    const char* text;
    std::errc ec;
    // Counted for out-of-range numbers too: "1e999" is read to its end, 5 characters, and then
    // refused. Invalid text consumes 0.
    int consumed;        // characters read
    double expected;     // compared as float for the float reader
};

// Exact values (the nearest float or double) and where reading stops.
const Case kCases[] = {
    {"0", std::errc(), 1, 0.0},
    {"-0", std::errc(), 2, -0.0},
    {"0.5", std::errc(), 3, 0.5},
    {"-12.25", std::errc(), 6, -12.25},
    {".5", std::errc(), 2, 0.5},
    {"5.", std::errc(), 2, 5.0},
    {"1e3", std::errc(), 3, 1000.0},
    {"1E-2", std::errc(), 4, 0.01},
    {"2.5e+1", std::errc(), 6, 25.0},
    {"1e", std::errc(), 1, 1.0},        // an exponent without digits is not read
    {"1e+", std::errc(), 1, 1.0},
    {"3.25px", std::errc(), 4, 3.25},
    {"1,5", std::errc(), 1, 1.0},      // a comma is never a decimal point
    {"0.1", std::errc(), 3, 0.1},
    {"123456789012345678901234567890", std::errc(), 30, 123456789012345678901234567890.0},
    {"0.000000000000000000000000000000000000000000001", std::errc(), 47, 1e-45},
    {"", std::errc::invalid_argument, 0, 0},
    {"-", std::errc::invalid_argument, 0, 0},
    {".", std::errc::invalid_argument, 0, 0},
    {"+1", std::errc::invalid_argument, 0, 0},
    {" 1", std::errc::invalid_argument, 0, 0},
    {"e5", std::errc::invalid_argument, 0, 0},
    {"--1", std::errc::invalid_argument, 0, 0},
    {"1e999", std::errc::result_out_of_range, 5, 0},
    {"-1e999", std::errc::result_out_of_range, 6, 0},
    {"1e-999", std::errc::result_out_of_range, 6, 0},
};

TEST_P(ParseFloatTest, ReadsExactValuesAndStopsWhereTheNumberEnds) {
    const Reader& reader = GetParam();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        const char* end = c.text + std::strlen(c.text);
        // No row expects 7, so a successful read that stored nothing shows up, and a failed one
        // can be seen to have left the value alone.
        double d = 7;
        const auto rd = reader.readDouble(c.text, end, d);
        EXPECT_EQ(rd.ec, c.ec);
        EXPECT_EQ(rd.ptr - c.text, c.consumed);
        float f = 7;
        const auto rf = reader.readFloat(c.text, end, f);
        // A value below half the least float would round to zero, which the float reader reports
        // as out of range though the double reader accepts it. 1e-45 is above that limit and reads
        // as the least float, about 1.4e-45.
        const bool floatOutOfRange = c.ec == std::errc() && c.expected != 0 &&
                                     std::fabs(c.expected) < 7e-46;  // below half the least float
        EXPECT_EQ(rf.ec, floatOutOfRange ? std::errc::result_out_of_range : c.ec);
        EXPECT_EQ(rf.ptr - c.text, c.consumed);
        if (c.ec == std::errc()) {
            EXPECT_EQ(BitCast<std::uint64_t>(d), BitCast<std::uint64_t>(c.expected));
            if (!floatOutOfRange) {
                // The expected value is rounded to double and then to float, so a row belongs in
                // the table only if both roundings together give the nearest float.
                // 1.000000059604644775390626 would not do: as a double it becomes the exact
                // midpoint, which then goes down to 1, while the nearest float is the one above.
                EXPECT_EQ(BitCast<std::uint32_t>(f),
                          BitCast<std::uint32_t>(static_cast<float>(c.expected)));
            }
        } else {
            EXPECT_EQ(d, 7);  // a failed read leaves the value alone
            EXPECT_EQ(f, 7);
        }
    }
}

TEST_P(ParseFloatTest, ReadsInfinityAndNanInAnyCase) {
    const Reader& reader = GetParam();
    struct Special {
        const char* text;
        int consumed;
        bool nan, negative;
    };
    // Unfinished words fall back to the longest part that is complete: "infinit" stops after
    // "inf", and "nan(" without its closing bracket stops after "nan".
    const Special kSpecials[] = {{"inf", 3, false, false},      {"-INF", 4, false, true},
                                 {"Infinity", 8, false, false}, {"infinit", 3, false, false},
                                 {"nan", 3, true, false},       {"-NaN(12ab)", 10, true, true},
                                 {"nan(", 3, true, false}};
    for (const Special& s : kSpecials) {
        SCOPED_TRACE(s.text);
        float f = 0;
        const auto r = reader.readFloat(s.text, s.text + std::strlen(s.text), f);
        EXPECT_EQ(r.ec, std::errc());
        EXPECT_EQ(r.ptr - s.text, s.consumed);
        EXPECT_EQ(std::isnan(f), s.nan);
        EXPECT_EQ(std::isinf(f), !s.nan);
        // The sign bit is readable on a NaN too, where a comparison with zero would be false.
        EXPECT_EQ(std::signbit(f), s.negative);
    }
}

// Every float printed with enough digits (9; 17 for a double) and read back comes back bit for
// bit, subnormals included.
TEST_P(ParseFloatTest, RandomValuesRoundTripBitForBit) {
    const Reader& reader = GetParam();
    std::mt19937 random(20261226);
    char text[64];
    for (int i = 0; i < 20000; ++i) {
        const std::uint32_t bits = random();
        const float f = BitCast<float>(bits);
        // Bit patterns with all exponent bits set are infinities or NaNs, 1 in 256 of them, and do
        // not print as digits. Skipping one also skips the double of that round.
        if (!std::isfinite(f)) continue;
        const char* end = text + std::snprintf(text, sizeof text, "%.9g", f);
        float back = 0;
        const auto r = reader.readFloat(text, end, back);
        ASSERT_EQ(r.ec, std::errc()) << text;
        ASSERT_EQ(r.ptr, end);
        ASSERT_EQ(BitCast<std::uint32_t>(back), bits) << text;

        // The two draws may be made in either order, which at most swaps the halves. Any 64 bits
        // serve here.
        const std::uint64_t wide = (std::uint64_t(random()) << 32) | random();
        const double d = BitCast<double>(wide);
        if (!std::isfinite(d)) continue;
        const char* wideEnd = text + std::snprintf(text, sizeof text, "%.17g", d);
        double wideBack = 0;
        ASSERT_EQ(reader.readDouble(text, wideEnd, wideBack).ec, std::errc()) << text;
        ASSERT_EQ(BitCast<std::uint64_t>(wideBack), wide) << text;
    }
}

// Short decimals, as pictures write them, are most of what is read: each is the nearest value,
// as the C library's reader (correctly rounded, and in the "C" locale here) gives, also at the
// edges of what is exact in a float or a double (2^24, 2^53, 10^10, 10^22) and past them.
TEST_P(ParseFloatTest, ShortDecimalsAreTheNearestValues) {
    const Reader& reader = GetParam();
    // The text is a std::string because strtof and strtod need the ending NUL, while the readers
    // are given an explicit end. A failed ASSERT leaves only this lambda, so the loops go on to
    // the next text.
    auto check = [&](const std::string& text) {
        float f = 0;
        double d = 0;
        const char* first = text.data();
        const char* last = first + text.size();
        ASSERT_EQ(reader.readFloat(first, last, f).ec, std::errc()) << text;
        ASSERT_EQ(reader.readDouble(first, last, d).ec, std::errc()) << text;
        // strtof, not a narrowed strtod: rounding to double first could pick a different float
        // near a midpoint.
        EXPECT_EQ(BitCast<std::uint32_t>(f), BitCast<std::uint32_t>(std::strtof(first, nullptr)))
            << text;
        EXPECT_EQ(BitCast<std::uint64_t>(d), BitCast<std::uint64_t>(std::strtod(first, nullptr)))
            << text;
    };
    // For example, 16777217 lies halfway between the floats 16777216 and 16777218 and goes to the
    // first, while 16777219 goes up to 16777220: both have the even last bit.
    for (const char* edge :
         {"16777216", "16777217", "16777219", "-16777217.0", "9007199254740992", "9007199254740993",
          "9007199254740995", "1e10", "3e10", "1e22", "1e23", "9e22", "1e-10", "1e-11", "1e-22",
          "1e-23", "0.1e-21", "123456789e-10", "0.0000000001", "00000000000000000000001.5",
          "1234567890123456789", "12345678901234567890", "4.35", "0.3", "2.675", "-0.0"}) {
        check(edge);
    }
    std::mt19937 random(1226);
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t digits = random() % (1u << 26);  // a few past 2^24
        std::string text = std::to_string(digits);
        // The point may fall anywhere from before the first digit to after the last, and at the
        // last place it is left out: "1234" gives ".1234" at 0, "12.34" at 2 and stays "1234" at
        // 4.
        const int point = static_cast<int>(random() % (text.size() + 1));
        if (point < static_cast<int>(text.size())) text.insert(text.begin() + point, '.');
        if (random() % 3 == 0) text += "e" + std::to_string(static_cast<int>(random() % 51) - 25);
        // The sign goes in last, or the point could land in front of it.
        if (random() % 2 == 0) text.insert(text.begin(), '-');
        check(text);
    }
}

// Halfway cases between two floats: the digits of the exact midpoint round to the even one,
// one digit more or less decides for the neighbour.
TEST_P(ParseFloatTest, MidpointsRoundToEven) {
    const Reader& reader = GetParam();
    // 1 + 2^-24 is exactly halfway between 1 and the float after it.
    const struct {
        const char* text;
        float expected;
    } kMidpoints[] = {
        {"1.000000059604644775390625", 1.0f},
        {"1.000000059604644775390626", std::nextafter(1.0f, 2.0f)},
        {"1.000000059604644775390624", 1.0f},
        {"1.000000178813934326171875", std::nextafter(std::nextafter(1.0f, 2.0f), 2.0f)},
    };
    // The last row is 1 + 3 * 2^-24, a tie whose even neighbour is the upper one, so a reader that
    // cut ties downwards would pass the first row and fail here.
    for (const auto& m : kMidpoints) {
        float f = 0;
        const auto r = reader.readFloat(m.text, m.text + std::strlen(m.text), f);
        EXPECT_EQ(r.ec, std::errc()) << m.text;
        EXPECT_EQ(BitCast<std::uint32_t>(f), BitCast<std::uint32_t>(m.expected)) << m.text;
    }
}

// A locale whose decimal point is a comma changes nothing.
TEST_P(ParseFloatTest, TheProgramsLocaleChangesNothing) {
    const Reader& reader = GetParam();
    // Copied into a string, because later calls of setlocale may overwrite the text it returned.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    const char* found = nullptr;
    // The first locale installed is used. C.UTF-8 writes a point, so it only lets the test run
    // where no comma locale is found.
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "C.UTF-8"}) {
        if ((found = std::setlocale(LC_ALL, name))) break;
    }
    float f = 0;
    const char text[] = "2.75";
    const auto r = reader.readFloat(text, text + 4, f);
    float g = 0;
    const char comma[] = "2,75";
    const auto rc = reader.readFloat(comma, comma + 4, g);
    // Put back before the checks, so that no later test prints or reads numbers under the borrowed
    // locale.
    std::setlocale(LC_ALL, before.c_str());
    EXPECT_EQ(r.ec, std::errc());
    EXPECT_EQ(r.ptr, text + 4);
    EXPECT_EQ(f, 2.75f);
    EXPECT_EQ(rc.ptr, comma + 1);
    EXPECT_EQ(g, 2.0f);
}

INSTANTIATE_TEST_SUITE_P(BothReaders, ParseFloatTest, testing::ValuesIn(kReaders),
                         [](const testing::TestParamInfo<Reader>& info) {
                             // GoogleTest allows only letters, digits and underscores here, so a
                             // reader's name has to keep to those.
                             return std::string(info.param.name);
                         });

TEST(BitCastTest, ReadsTheSameBitsAsAnotherType) {
    // Checked at compile time, so BitCast has to stay usable in constant expressions. 1.0f has
    // sign 0, exponent field 127 and an empty fraction, which gives 0x3f800000.
    static_assert(BitCast<std::uint32_t>(1.0f) == 0x3f800000u);
    static_assert(BitCast<float>(0xbf000000u) == -0.5f);
    struct Bytes {
        std::uint8_t r, g, b, a;
    };
    const Bytes rgba{1, 2, 3, 4};
    EXPECT_EQ(BitCast<std::uint32_t>(rgba), 0x04030201u);  // little-endian, as every target is
    EXPECT_EQ(BitCast<std::uint64_t>(-0.0), 0x8000000000000000ull);
}

}  // namespace
}  // namespace eng
