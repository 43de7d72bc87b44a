#pragma once
// UTF-8, the encoding of every text the typesetting reads and draws.

#include <string>
#include <string_view>

namespace tolvanta {

// The characters of a text; a byte that begins no well-formed sequence becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

std::string EncodeUtf8(std::u32string_view text);

} // namespace tolvanta
