#pragma once
// Text arrives as UTF-8; fonts want codepoints. A malformed sequence (a stray continuation
// byte, an overlong form, a surrogate, a value past U+10FFFF, a sequence cut short) gives one
// U+FFFD for its first byte, and decoding goes on from the byte after that one.

#include <string>
#include <string_view>

namespace eng {

std::u32string DecodeUtf8(std::string_view text);

}  // namespace eng
