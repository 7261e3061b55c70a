#include "record/cp1251.h"

#include <array>
#include <cstdint>

namespace record {

namespace {

// The characters of the bytes 0x80 to 0xFF; 0 for the one byte left unassigned (0x98).
// A table rather than iconv: a name of a hundred megabytes converts in a blink, and the
// conversion cannot be missing on a system without the code-page module.
constexpr std::array<char16_t, 128> High = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039,
    0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408,
    0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB,
    0x0458, 0x0405, 0x0455, 0x0457, 0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423,
    0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B,
    0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// The byte of each character below U+0460, where all but the few signs above U+2000
// lie; 0 where the code page has none.
constexpr std::array<std::uint8_t, 0x460> LowBytes = [] {
  std::array<std::uint8_t, 0x460> bytes{};
  for (unsigned i = 0; i < 0x80; ++i) {
    bytes[i] = static_cast<std::uint8_t>(i);
  }
  for (unsigned i = 0; i < High.size(); ++i) {
    if (High[i] != 0 && High[i] < bytes.size()) {
      bytes[High[i]] = static_cast<std::uint8_t>(0x80 + i);
    }
  }
  return bytes;
}();

// The byte of a character, or '?' when the code page lacks it.
char ByteOf(char32_t ch) {
  if (ch < LowBytes.size()) {
    const std::uint8_t byte = LowBytes[ch];
    return byte != 0 || ch == 0 ? static_cast<char>(byte) : '?';
  }
  for (unsigned i = 0; i < High.size(); ++i) {
    if (High[i] == ch) {
      return static_cast<char>(0x80 + i);
    }
  }
  return '?';
}

bool Continuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// The length of the UTF-8 sequence at text, or 1 for a byte that starts none.
std::size_t Utf8SequenceLength(const unsigned char* text, std::size_t left) {
  const unsigned char lead = text[0];
  std::size_t length = 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
  }
  if (length > left) {
    return 1;
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (!Continuation(text[i])) {
      return 1;
    }
  }
  return length;
}

// The range the second byte of a well-formed sequence must lie in, for its lead.
bool SecondByteFits(unsigned char lead, unsigned char second) {
  switch (lead) {
  case 0xE0:
    return second >= 0xA0 && second <= 0xBF;
  case 0xED:
    return second >= 0x80 && second <= 0x9F;
  case 0xF0:
    return second >= 0x90 && second <= 0xBF;
  case 0xF4:
    return second >= 0x80 && second <= 0x8F;
  default:
    return Continuation(second);
  }
}

// The length of the well-formed UTF-8 sequence of a character beyond ASCII at text,
// or 0 when none starts there.
std::size_t WellFormedLength(const unsigned char* text, std::size_t left) {
  const unsigned char lead = text[0];
  if (lead < 0xC2 || lead > 0xF4) {
    return 0;
  }
  const std::size_t want = lead <= 0xDF ? 2 : lead <= 0xEF ? 3 : 4;
  if (want > left || !SecondByteFits(lead, text[1])) {
    return 0;
  }
  for (std::size_t k = 2; k < want; ++k) {
    if (!Continuation(text[k])) {
      return 0;
    }
  }
  return want;
}

// A lead byte followed by nothing but continuation bytes up to the end of the text,
// fewer than its sequence needs: a sequence cut short, one mark for all of it, also
// when its bytes could never have been well formed (as iconv has it).
bool CutShort(const unsigned char* text, std::size_t left) {
  const unsigned char lead = text[0];
  const std::size_t length = lead < 0xC0   ? 1
                             : lead < 0xE0 ? 2
                             : lead < 0xF0 ? 3
                             : lead < 0xF8 ? 4
                             : lead < 0xFC ? 5
                             : lead < 0xFE ? 6
                                           : 1;
  if (length <= left) {
    return false;
  }
  for (std::size_t i = 1; i < left; ++i) {
    if (!Continuation(text[i])) {
      return false;
    }
  }
  return true;
}

} // namespace

std::string Utf8ToCp1251(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  const auto* text = reinterpret_cast<const unsigned char*>(utf8.data());
  const std::size_t size = utf8.size();
  std::size_t i = 0;
  while (i < size) {
    const unsigned char lead = text[i];
    if (lead < 0x80) {
      out += static_cast<char>(lead);
      ++i;
      continue;
    }
    const std::size_t length = Utf8SequenceLength(text + i, size - i);
    if (const std::size_t want = WellFormedLength(text + i, size - i)) {
      char32_t ch = lead & (want == 2 ? 0x1F : want == 3 ? 0x0F : 0x07);
      for (std::size_t k = 1; k < want; ++k) {
        ch = (ch << 6) | (text[i + k] & 0x3F);
      }
      out += ByteOf(ch);
      i += want;
      continue;
    }
    if (CutShort(text + i, size - i)) {
      out += '?';
      break;
    }
    // A malformed sequence: one mark, and on past as much as looks like a sequence.
    out += '?';
    i += length;
  }
  return out;
}

std::string ValidUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t i = 0;
  while (i < text.size()) {
    if (bytes[i] < 0x80) {
      out += text[i++];
    } else if (const std::size_t length = WellFormedLength(bytes + i, text.size() - i)) {
      out.append(text.substr(i, length));
      i += length;
    } else {
      out += "\xEF\xBF\xBD";
      ++i;
    }
  }
  return out;
}

std::string Cp1251ToUtf8(std::string_view cp1251) {
  std::string out;
  out.reserve(cp1251.size() * 2);
  for (const char byte : cp1251) {
    const auto code = static_cast<unsigned char>(byte);
    const char32_t ch = code < 0x80 ? code : High[code - 0x80];
    if (code >= 0x80 && ch == 0) {
      out += '?';
    } else if (ch < 0x80) {
      out += static_cast<char>(ch);
    } else if (ch < 0x800) {
      out += static_cast<char>(0xC0 | (ch >> 6));
      out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (ch >> 12));
      out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (ch & 0x3F));
    }
  }
  return out;
}

} // namespace record
