#pragma once
// Short runs of bytes that start, continue and break UTF-8 sequences in every position,
// for checking one reading of broken text against another.

#include <cstddef>
#include <random>
#include <string>

namespace fixture {

inline std::string BrokenUtf8(std::mt19937& rng) {
  static const unsigned char bytes[] = {'a',  0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1, 0xC2,
                                        0xD0, 0xDF, 0xE0, 0xE1, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF};
  std::string text;
  for (std::size_t n = rng() % 7; n > 0; --n) {
    text += static_cast<char>(bytes[rng() % sizeof bytes]);
  }
  return text;
}

} // namespace fixture
