#pragma once
// The integers of a position file.

#include <cstdint>
#include <string_view>

namespace record {

// An optionally signed decimal number with any number of blanks before it and nothing
// after it. A number that does not fit in 32 bits is not an integer.
bool ReadInteger(std::string_view text, std::int32_t& value);

} // namespace record
