#pragma once
// Names in other programs' records come in the charset the record declares.

#include <string>
#include <string_view>

namespace exchange {

// Bytes in the named charset (empty: UTF-8 when the bytes are valid UTF-8, else
// ISO-8859-1) as UTF-8 on one line: a line break becomes a blank, and a byte that
// cannot be converted becomes "?".
std::string DecodeSimpleText(std::string_view bytes, const std::string& charset);

// True when the bytes are well-formed UTF-8.
bool ValidUtf8(std::string_view bytes);

} // namespace exchange
