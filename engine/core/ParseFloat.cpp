#include "engine/core/ParseFloat.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <string>

#if __has_include(<version>)
#include <version>
#endif

namespace eng {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether the text at p starts with `word` (lower case), in any case.
bool StartsWithWord(const char* p, const char* last, const char* word) {
    for (; *word; ++word, ++p) {
        if (p == last || Lower(*p) != *word) return false;
    }
    return true;
}

// The C library's reader in the "C" locale, whatever the program's locale is.
locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

float ReadC(const char* text, char** end, float) {
    return strtof_l(text, end, CLocale());
}
double ReadC(const char* text, char** end, double) {
    return strtod_l(text, end, CLocale());
}

// "inf", "infinity", "nan" or "nan(chars)" after an optional '-' at p; null when not one.
template <class T>
const char* SpecialValue(const char* p, const char* last, bool negative, T& value) {
    if (StartsWithWord(p, last, "inf")) {
        value = negative ? -std::numeric_limits<T>::infinity()
                         : std::numeric_limits<T>::infinity();
        return StartsWithWord(p, last, "infinity") ? p + 8 : p + 3;
    }
    if (!StartsWithWord(p, last, "nan")) return nullptr;
    value = negative ? -std::numeric_limits<T>::quiet_NaN() : std::numeric_limits<T>::quiet_NaN();
    const char* end = p + 3;
    if (end != last && *end == '(') {
        const char* q = end + 1;
        while (q != last && (IsDigit(*q) || (Lower(*q) >= 'a' && Lower(*q) <= 'z') || *q == '_'))
            ++q;
        if (q != last && *q == ')') end = q + 1;
    }
    return end;
}

// Powers of ten a float or a double holds exactly.
template <class T>
struct ExactDecimals;
template <>
struct ExactDecimals<float> {
    static constexpr std::uint64_t kMostDigits = 1ull << 24;
    static constexpr int kMostPower = 10;
};
template <>
struct ExactDecimals<double> {
    static constexpr std::uint64_t kMostDigits = 1ull << 53;
    static constexpr int kMostPower = 22;
};

// The quick way for most numbers a picture holds ("12.5", "0.375"): when the digits without
// the point, read as a whole number, and the power of ten are both exact in T, the value is
// one multiplication or division of the two, rounded once, as the exact reading is. False
// (and nothing set) for every other number, which the C library reads.
template <class T>
bool ReadExactly(const char* digits, const char* digitsEnd, long exponent, bool negative,
                 T& value) {
    std::uint64_t whole = 0;
    int significant = 0;
    for (const char* q = digits; q != digitsEnd; ++q) {
        if (*q == '.') continue;
        if (*q == '0' && significant == 0) continue;  // leading zeros
        if (++significant > 19) return false;
        whole = whole * 10 + static_cast<std::uint64_t>(*q - '0');
    }
    for (const char* q = digits; q != digitsEnd; ++q) {
        if (*q == '.') {
            exponent -= digitsEnd - q - 1;
            break;
        }
    }
    using Exact = ExactDecimals<T>;
    if (whole > Exact::kMostDigits || exponent < -Exact::kMostPower ||
        exponent > Exact::kMostPower) {
        return false;
    }
    T power = 1;
    for (long i = 0; i < (exponent < 0 ? -exponent : exponent); ++i) power *= 10;
    const T read = exponent < 0 ? static_cast<T>(whole) / power : static_cast<T>(whole) * power;
    value = negative ? -read : read;
    return true;
}

template <class T>
std::from_chars_result Portable(const char* first, const char* last, T& value) {
    const char* p = first;
    const bool negative = p != last && *p == '-';
    if (negative) ++p;
    if (const char* end = SpecialValue(p, last, negative, value)) return {end, std::errc()};

    bool anyDigit = false, nonZeroDigit = false;
    auto digits = [&] {
        for (; p != last && IsDigit(*p); ++p) {
            anyDigit = true;
            nonZeroDigit = nonZeroDigit || *p != '0';
        }
    };
    digits();
    if (p != last && *p == '.') {
        ++p;
        digits();
    }
    if (!anyDigit) return {first, std::errc::invalid_argument};
    const char* digitsEnd = p;
    long exponent = 0;
    bool exponentFits = true;
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        const bool negativeExponent = q != last && *q == '-';
        if (q != last && (*q == '+' || *q == '-')) ++q;
        if (q != last && IsDigit(*q)) {
            for (; q != last && IsDigit(*q); ++q) {
                if (exponent < 100000) exponent = exponent * 10 + (*q - '0');
                else exponentFits = false;
            }
            if (negativeExponent) exponent = -exponent;
            p = q;
        }
    }
    if (exponentFits && ReadExactly(negative ? first + 1 : first, digitsEnd, exponent, negative,
                                    value)) {
        return {p, std::errc()};
    }

    // The C reader wants a terminated string, and takes exactly the text checked above.
    const std::string text(first, p);
    char* end = nullptr;
    const T read = ReadC(text.c_str(), &end, T{});
    if (end != text.c_str() + text.size()) return {first, std::errc::invalid_argument};
    if (std::isinf(read) || (read == 0 && nonZeroDigit)) {
        return {p, std::errc::result_out_of_range};
    }
    value = read;
    return {p, std::errc()};
}

}  // namespace

std::from_chars_result ParseFloatPortable(const char* first, const char* last, float& value) {
    return Portable(first, last, value);
}

std::from_chars_result ParseFloatPortable(const char* first, const char* last, double& value) {
    return Portable(first, last, value);
}

// libstdc++ reads floats itself (__cpp_lib_to_chars); libc++ of the web toolchain does not.
#if defined(__cpp_lib_to_chars)
std::from_chars_result ParseFloat(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}
std::from_chars_result ParseFloat(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}
#else
std::from_chars_result ParseFloat(const char* first, const char* last, float& value) {
    return Portable(first, last, value);
}
std::from_chars_result ParseFloat(const char* first, const char* last, double& value) {
    return Portable(first, last, value);
}
#endif

}  // namespace eng
