#pragma once
// Decimal text to float or double, exactly (the nearest value, ties to even) and the same in
// every locale: "0.5" is a half whatever the user's language writes as a decimal point. The
// same contract as std::from_chars in its general format: an optional '-', digits with an
// optional '.', an optional exponent; "inf", "infinity" and "nan" in any case. No leading
// space or '+'. Some standard libraries the game is built with (the web toolchain's) have no
// floating-point std::from_chars; there the text is checked here, a short decimal whose digits
// and power of ten are exact in the type is one rounded multiplication or division, and any
// other number goes to the C library's correctly rounded, locale-free reader (which, on the
// web toolchain, works in software long doubles: slow).
//
//   float value = 0;
//   auto [end, ec] = eng::ParseFloat(text.data(), text.data() + text.size(), value);
//   if (ec == std::errc() && end == text.data() + text.size()) use(value);

#include <charconv>

namespace eng {

// On success `value` is set and ptr is past the number; on text that does not start with a
// number ec is std::errc::invalid_argument and ptr is `first`; on a number too large (or too
// small but not zero) for the type ec is std::errc::result_out_of_range, ptr is past it and
// `value` is unchanged.
std::from_chars_result ParseFloat(const char* first, const char* last, float& value);
std::from_chars_result ParseFloat(const char* first, const char* last, double& value);

// The reader used where std::from_chars has no floats, built on every toolchain so that its
// tests run on the desktop too.
std::from_chars_result ParseFloatPortable(const char* first, const char* last, float& value);
std::from_chars_result ParseFloatPortable(const char* first, const char* last, double& value);

}  // namespace eng
