/*
 * Parses a decimal integer with a small state machine: Put() advances it, Invalid is final, and
 * Result() accepts only a state that ends in digits.
 */
#include "record/int_reader.h"

namespace record {

namespace {
// Accumulated as a magnitude so that the lowest 32-bit value is still readable.
constexpr std::int64_t Limit = std::int64_t{1} << 31;
} // namespace

void IntegerScanner::Put(char ch) {
  switch (At) {
  case State::Blanks:
    if (ch == ' ') {
      return;
    }
    if (ch == '+' || ch == '-') {
      Negative = ch == '-';
      At = State::Sign;
      return;
    }
    [[fallthrough]];
  case State::Sign:
  case State::Digits:
    // A blank after a sign or digit is refused here too, as in "- 5" or "5 ".
    if (ch < '0' || ch > '9') {
      At = State::Invalid;
      return;
    }
    At = State::Digits;
    Magnitude = Magnitude * 10 + (ch - '0');
    // Tested after each digit, so Magnitude is at most 2^31 before the next multiplication and
    // cannot overflow.
    if (Magnitude > Limit) {
      At = State::Invalid;
    }
    return;
  case State::Invalid:
    return;
  }
}

bool IntegerScanner::Result(std::int32_t& value) const {
  // 2147483648 fits only with a minus; on failure value is left untouched.
  if (At != State::Digits || (!Negative && Magnitude == Limit)) {
    return false;
  }
  value = static_cast<std::int32_t>(Negative ? -Magnitude : Magnitude);
  return true;
}

bool ReadInteger(std::string_view text, std::int32_t& value) {
  IntegerScanner scanner;
  scanner.Put(text);
  return scanner.Result(value);
}

} // namespace record
