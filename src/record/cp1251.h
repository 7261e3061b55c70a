#pragma once
// Position files are written in the single-byte Cyrillic code page Windows-1251; the
// program keeps its strings in UTF-8. These convert at the file boundary.

#include <string>
#include <string_view>

namespace record {

// A character the code page lacks, and a byte that is not valid UTF-8, becomes "?".
std::string Utf8ToCp1251(std::string_view utf8);
// Every byte maps to a character; the one unassigned byte (0x98) becomes "?".
std::string Cp1251ToUtf8(std::string_view cp1251);

// Text as the window shows it: well-formed UTF-8 is kept, and every byte that is not
// part of a well-formed sequence becomes U+FFFD, the replacement character. For names
// of files, whose bytes need not be UTF-8, written where UTF-8 is expected.
std::string ValidUtf8(std::string_view text);

} // namespace record
