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

} // namespace record
