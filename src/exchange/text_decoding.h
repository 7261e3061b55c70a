#pragma once
// The text of other programs' records: names in the charset the record declares, and
// lines that end in LF or CR LF.

#include <string>
#include <string_view>
#include <vector>

namespace exchange {

// Bytes in the named charset (empty: UTF-8 when the bytes are valid UTF-8, else
// ISO-8859-1) as UTF-8 on one line: a line break becomes a blank, and a byte that
// cannot be converted becomes "?".
std::string DecodeSimpleText(std::string_view bytes, const std::string& charset);

// Drops the end of bytes cut at any point up to the last whole character of UTF-8 (or
// a byte or so more in other charsets).
void CutToWholeCharacters(std::string& bytes);

// True when the bytes are well-formed UTF-8.
bool ValidUtf8(std::string_view bytes);

} // namespace exchange
