#pragma once
// SHA-256 (FIPS 180-4) of a whole byte string, so that a result can name the very bytes it
// was computed from.

#include <string>
#include <string_view>

namespace tolvanta {

// The digest as 64 lowercase hexadecimal digits.
std::string Sha256Hex(std::string_view bytes);

} // namespace tolvanta
