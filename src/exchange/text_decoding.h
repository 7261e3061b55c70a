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

// The lines of a text, each without its LF and one CR before it; a line end after the
// last line starts no further line.
std::vector<std::string_view> SplitLines(std::string_view text);

// True when the bytes are well-formed UTF-8.
bool ValidUtf8(std::string_view bytes);

} // namespace exchange
