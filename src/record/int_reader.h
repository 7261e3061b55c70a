#pragma once
// The integers of a position file.

#include <cstdint>
#include <string_view>

namespace record {

// An optionally signed decimal number with any number of blanks before it and nothing
// after it. A number that does not fit in 32 bits is not an integer.
bool ReadInteger(std::string_view text, std::int32_t& value);

// The same rule applied one character at a time, for text too long to hold: it keeps
// a few numbers whatever the length.
class IntegerScanner {
public:
  void Put(char ch);
  void Put(std::string_view text) {
    for (const char ch : text) {
      Put(ch);
    }
  }
  // True, with the value, when the characters put so far make an integer.
  bool Result(std::int32_t& value) const;

private:
  enum class State : std::uint8_t { Blanks, Sign, Digits, Invalid };
  State At = State::Blanks;
  bool Negative = false;
  std::int64_t Magnitude = 0;
};

} // namespace record
