/*
 * Turns the text of picture attributes into numbers, colours, transforms and lengths.
 * NumberScanner walks a view of characters it does not own, with one position shared by its reads,
 * and the colour, transform and length parsers each run one over their own slice of text. Number
 * settles where a number ends before it hands that range to ParseFloat for conversion. Input that
 * does not fit comes back as false or nullopt with no message, so reporting is left to the caller.
 */
#include "engine/vector/SvgValues.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/ParseFloat.h"

namespace eng {

namespace {

// Picture coordinates become floats; anything larger than this is damage, not a drawing.
constexpr double kLargestNumber = 1e30;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast matters: std::tolower is undefined for negative values, which bytes above 127
    // become where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

// The result points into the caller's characters and lives only as long as they do. All-blank text
// gives an empty view.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// One call takes white space, at most one comma, then white space again: from " , 5" it stops at
// the 5. With no separator ahead it does nothing, so "-1-2" still reads as two numbers.
void NumberScanner::SkipSeparators() {
    while (pos_ < text_.size() && IsSpace(text_[pos_])) ++pos_;
    if (pos_ < text_.size() && text_[pos_] == ',') {
        ++pos_;
        while (pos_ < text_.size() && IsSpace(text_[pos_])) ++pos_;
    }
}

// Moves the position past separators before testing, so a trailing comma or blank still counts as
// the end.
bool NumberScanner::AtEnd() {
    SkipSeparators();
    return pos_ >= text_.size();
}

// Scans the longest prefix that is a number by the picture grammar, then converts only that.
bool NumberScanner::Number(double& out) {
    SkipSeparators();
    // p runs ahead while pos_ stays put, so a failure below consumes no more than the leading
    // separators.
    std::size_t p = pos_, n = text_.size();
    if (p < n && (text_[p] == '+' || text_[p] == '-')) ++p;
    std::size_t digitsStart = p;
    while (p < n && IsDigit(text_[p])) ++p;
    bool any = p > digitsStart;
    if (p < n && text_[p] == '.') {
        std::size_t fracStart = ++p;
        while (p < n && IsDigit(text_[p])) ++p;
        any = any || p > fracStart;
    }
    // At least one digit is needed on either side of the point: "5." and ".5" get through, a lone
    // "-" or "." does not. In "1.5.5" the scan has stopped at the second point, and the next call
    // reads .5.
    if (!any) return false;
    if (p < n && (text_[p] == 'e' || text_[p] == 'E')) {
        // An exponent counts only once a digit is seen in it. "1e-3" is taken whole, while "2em"
        // stops after the 2 and leaves "em" for ParseLength to read as a unit.
        std::size_t q = p + 1;
        if (q < n && (text_[q] == '+' || text_[q] == '-')) ++q;
        if (q < n && IsDigit(text_[q])) {
            while (q < n && IsDigit(text_[q])) ++q;
            p = q;
        }
    }
    std::size_t begin = pos_;
    if (text_[begin] == '+') ++begin;
    double value = 0;
    auto result = ParseFloat(text_.data() + begin, text_.data() + p, value);
    // The conversion must end exactly where the scan did. The size test is a negated <= so that
    // NaN, which fails that comparison, is refused too.
    if (result.ec != std::errc() || result.ptr != text_.data() + p ||
        !(std::fabs(value) <= kLargestNumber)) {
        return false;
    }
    out = value;
    pos_ = p;
    return true;
}

// Reads one character, not a number, because flags may be packed together: in "0110" two calls
// give 0 and 1, and Number then gives 10.
bool NumberScanner::Flag(bool& out) {
    SkipSeparators();
    if (pos_ < text_.size() && (text_[pos_] == '0' || text_[pos_] == '1')) {
        out = text_[pos_++] == '1';
        return true;
    }
    return false;
}

bool NumberScanner::Letter(char& out) {
    while (pos_ < text_.size() && IsSpace(text_[pos_])) ++pos_;
    // No path command is e or E, and those letters can belong to an exponent, so they are not
    // taken here. Unlike the other reads, this one does not step over a comma.
    if (pos_ < text_.size() && std::isalpha(static_cast<unsigned char>(text_[pos_])) &&
        text_[pos_] != 'e' && text_[pos_] != 'E') {
        out = text_[pos_++];
        return true;
    }
    return false;
}

namespace {

struct NamedColour {
    const char* name;
    Colour32 colour;
};

// Names must be in lower case, because ParseColour lowers its input before comparing.
constexpr NamedColour kNamedColours[] = {
    {"black", {0, 0, 0, 255}},       {"white", {255, 255, 255, 255}},
    {"red", {255, 0, 0, 255}},       {"green", {0, 128, 0, 255}},
    {"lime", {0, 255, 0, 255}},      {"blue", {0, 0, 255, 255}},
    {"yellow", {255, 255, 0, 255}},  {"cyan", {0, 255, 255, 255}},
    {"aqua", {0, 255, 255, 255}},    {"magenta", {255, 0, 255, 255}},
    {"fuchsia", {255, 0, 255, 255}}, {"gray", {128, 128, 128, 255}},
    {"grey", {128, 128, 128, 255}},  {"silver", {192, 192, 192, 255}},
    {"maroon", {128, 0, 0, 255}},    {"olive", {128, 128, 0, 255}},
    {"teal", {0, 128, 128, 255}},    {"navy", {0, 0, 128, 255}},
    {"purple", {128, 0, 128, 255}},  {"orange", {255, 165, 0, 255}},
    {"brown", {165, 42, 42, 255}},   {"pink", {255, 192, 203, 255}},
    {"transparent", {0, 0, 0, 0}},
};

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<Paint32> ParseHex(std::string_view hex) {
    std::vector<int> digits;
    for (char c : hex) {
        int v = HexValue(c);
        if (v < 0) return std::nullopt;
        digits.push_back(v);
    }
    // Alpha starts at 255, so the three and six digit forms, which write only the first three
    // channels, stay opaque.
    Paint32 paint;
    std::uint8_t* channels[4] = {&paint.colour.r, &paint.colour.g, &paint.colour.b,
                                 &paint.colour.a};
    if (digits.size() == 3 || digits.size() == 4) {
        // Multiplying by 17 repeats the digit: 8 becomes 0x88 (136) and f becomes 0xff (255).
        for (std::size_t i = 0; i < digits.size(); ++i) *channels[i] = digits[i] * 17;
    } else if (digits.size() == 6 || digits.size() == 8) {
        for (std::size_t i = 0; i < digits.size() / 2; ++i)
            *channels[i] = digits[2 * i] * 16 + digits[2 * i + 1];
    } else {
        return std::nullopt;
    }
    return paint;
}

// rgb(255, 0, 0), rgb(100%, 0%, 0%), rgba(255, 0, 0, 0.5); the alpha is 0..1 or a percentage.
std::optional<Paint32> ParseRgbFunction(std::string_view args) {
    Paint32 paint;
    std::uint8_t* channels[4] = {&paint.colour.r, &paint.colour.g, &paint.colour.b,
                                 &paint.colour.a};
    int count = 0;
    std::size_t pos = 0;
    while (pos < args.size()) {
        while (pos < args.size() && (IsSpace(args[pos]) || args[pos] == ',')) ++pos;
        if (pos >= args.size()) break;
        std::size_t end = pos;
        while (end < args.size() && !IsSpace(args[end]) && args[end] != ',') ++end;
        std::string_view token = args.substr(pos, end - pos);
        pos = end;
        // The token has at least one character, since the scan above began on a non-separator, so
        // back() is valid.
        bool percent = token.back() == '%';
        if (percent) token.remove_suffix(1);
        NumberScanner scan(token);
        double v = 0;
        // The count test comes first, so a fifth value is refused before it can index past
        // channels. AtEnd refuses leftovers, such as the "x" in "12x".
        if (count == 4 || !scan.Number(v) || !scan.AtEnd()) return std::nullopt;
        // Brings each value to a 0..1 scale: 50% gives 0.5, a colour value of 51 gives 0.2, and a
        // plain alpha (count 3) is used as written.
        double scaled = percent ? v / 100.0 : (count == 3 ? v : v / 255.0);
        *channels[count++] = ChannelToByte(static_cast<float>(scaled));
    }
    if (count != 3 && count != 4) return std::nullopt;
    return paint;
}

}  // namespace

std::optional<Paint32> ParseColour(std::string_view text) {
    text = Trim(text);
    if (text.empty()) return std::nullopt;
    if (text[0] == '#') return ParseHex(text.substr(1));
    std::string lower = Lower(text);
    // "none" sets the flag, whereas "transparent" comes from the table as a colour with alpha 0
    // and the flag clear.
    if (lower == "none") return Paint32{true, {0, 0, 0, 0}};
    if (lower.rfind("rgb(", 0) == 0 || lower.rfind("rgba(", 0) == 0) {
        std::size_t open = lower.find('('), close = lower.rfind(')');
        // The closing bracket must be the last character. That also puts close after open, so the
        // length computed below cannot wrap.
        if (close == std::string::npos || close != lower.size() - 1) return std::nullopt;
        return ParseRgbFunction(std::string_view(lower).substr(open + 1, close - open - 1));
    }
    for (const NamedColour& named : kNamedColours) {
        if (lower == named.name) return Paint32{false, named.colour};
    }
    return std::nullopt;
}

namespace {

constexpr double kDegrees = 3.14159265358979323846 / 180.0;

// Builds one matrix in SVG order, where x' = a*x + c*y + e and y' = b*x + d*y + f. A known name
// with the wrong number of values ends in nullopt, just like an unknown one.
std::optional<Affine2> TransformFrom(std::string_view name, const std::vector<double>& a) {
    std::size_t n = a.size();
    auto f = [](double v) { return static_cast<float>(v); };
    if (name == "matrix" && n == 6)
        return Affine2{f(a[0]), f(a[1]), f(a[2]), f(a[3]), f(a[4]), f(a[5])};
    // A missing second value differs by name: translate uses 0, scale repeats the first.
    if (name == "translate" && (n == 1 || n == 2))
        return Affine2::Translation(f(a[0]), n == 2 ? f(a[1]) : 0.0f);
    if (name == "scale" && (n == 1 || n == 2))
        return Affine2::Scale(f(a[0]), f(n == 2 ? a[1] : a[0]));
    if (name == "rotate" && (n == 1 || n == 3)) {
        double r = a[0] * kDegrees;
        Affine2 rot{f(std::cos(r)), f(std::sin(r)), f(-std::sin(r)), f(std::cos(r)), 0, 0};
        if (n == 1) return rot;
        // The rightmost factor acts first: the centre moves to the origin, the rotation is
        // applied, and the centre moves back. The centre itself therefore stays fixed.
        return Affine2::Translation(f(a[1]), f(a[2])) * rot *
               Affine2::Translation(f(-a[1]), f(-a[2]));
    }
    if (name == "skewX" && n == 1) return Affine2{1, 0, f(std::tan(a[0] * kDegrees)), 1, 0, 0};
    if (name == "skewY" && n == 1) return Affine2{1, f(std::tan(a[0] * kDegrees)), 0, 1, 0, 0};
    return std::nullopt;
}

}  // namespace

// Each round reads one name(values) item. Blank text runs no round and returns the starting
// matrix; one bad item discards the whole list, not just the rest.
std::optional<Affine2> ParseTransform(std::string_view text) {
    Affine2 result;
    std::size_t pos = 0;
    auto skipSpace = [&] {
        while (pos < text.size() && (IsSpace(text[pos]) || text[pos] == ',')) ++pos;
    };
    skipSpace();
    while (pos < text.size()) {
        std::size_t nameStart = pos;
        while (pos < text.size() && std::isalpha(static_cast<unsigned char>(text[pos]))) ++pos;
        std::string_view name = text.substr(nameStart, pos - nameStart);
        while (pos < text.size() && IsSpace(text[pos])) ++pos;
        if (name.empty() || pos >= text.size() || text[pos] != '(') return std::nullopt;
        std::size_t close = text.find(')', pos);
        if (close == std::string_view::npos) return std::nullopt;
        std::string_view args = text.substr(pos + 1, close - pos - 1);
        std::vector<double> values;
        NumberScanner scan(args);
        while (!scan.AtEnd()) {
            double v = 0;
            // No transform takes more than six values, so a seventh ends the parse and the vector
            // stays small.
            if (!scan.Number(v) || values.size() == 6) return std::nullopt;
            values.push_back(v);
        }
        std::optional<Affine2> one = TransformFrom(name, values);
        if (!one) return std::nullopt;
        // Multiplying on the right makes the last item written act on points first: under
        // "translate(10) scale(2)", x = 1 becomes 2, then 12.
        result = result * *one;
        pos = close + 1;
        skipSpace();
    }
    return result;
}

std::optional<double> ParseLength(std::string_view text) {
    text = Trim(text);
    NumberScanner scan(text);
    double value = 0;
    if (!scan.Number(value)) return std::nullopt;
    // Position() counts from the start of the trimmed text, so the substring must be cut from that
    // same view.
    std::string unit = Lower(Trim(text.substr(scan.Position())));
    // The empty entry accepts a bare number. Units are checked but not converted: "10mm" gives 10
    // and "50%" gives 50.
    static const char* const kUnits[] = {"", "px", "pt", "pc", "mm", "cm", "in", "em", "ex", "%"};
    for (const char* u : kUnits) {
        if (unit == u) return value;
    }
    return std::nullopt;
}

}  // namespace eng
