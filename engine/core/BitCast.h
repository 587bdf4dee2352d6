#pragma once
// The bits of one value read as another type of the same size, as std::bit_cast does. Some
// standard libraries the game is built with (the web toolchain's) lack std::bit_cast; the
// compiler's own builtin, which both GCC and Clang have, does the same and stays constexpr.
//
//   const std::uint32_t bits = eng::BitCast<std::uint32_t>(colour32);

#include <type_traits>

#if __has_include(<version>)
#include <version>
#endif
#if defined(__cpp_lib_bit_cast)
#include <bit>
#endif

namespace eng {

template <class To, class From>
    requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
             std::is_trivially_copyable_v<From>)
constexpr To BitCast(const From& from) noexcept {
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    return __builtin_bit_cast(To, from);
#endif
}

// Floats the same to the bit: -0 differs from 0, and a NaN is the same as itself. For values
// remembered from an earlier frame, which must be the ones working them out again would give.
constexpr bool SameBitsExactly(float a, float b) noexcept {
    return BitCast<unsigned>(a) == BitCast<unsigned>(b);
}

}  // namespace eng
