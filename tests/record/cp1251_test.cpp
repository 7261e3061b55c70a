// The conversion between the program's UTF-8 and the code page of the files.

#include "record/cp1251.h"

#include "support/BrokenText.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <iconv.h>
#include <random>

namespace {

// glibc's iconv, as the reference the code page's own tables are checked against: a
// character it cannot convert, or a malformed sequence, becomes "?" and is passed over
// as far as it looks like one sequence; a sequence cut short at the end becomes one "?".
std::string IconvToCp1251(std::string_view utf8) {
  const iconv_t cd = iconv_open("WINDOWS-1251", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    ADD_FAILURE() << "no code-page module for iconv";
    return {};
  }
  std::string out;
  char* in = const_cast<char*>(utf8.data());
  std::size_t inLeft = utf8.size();
  char buffer[256];
  while (inLeft > 0) {
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    const std::size_t done = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    const int error = errno;
    out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
    if (done != static_cast<std::size_t>(-1)) {
      break;
    }
    if (error == E2BIG) {
      continue;
    }
    out += '?';
    std::size_t skip = 1;
    if (error == EINVAL) {
      skip = inLeft;
    } else {
      const auto lead = static_cast<unsigned char>(in[0]);
      const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                                 : lead >= 0xE0 && lead <= 0xEF ? 3
                                 : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                                : 1;
      skip = length;
      for (std::size_t i = 1; i < length; ++i) {
        if (length > inLeft || (static_cast<unsigned char>(in[i]) & 0xC0) != 0x80) {
          skip = 1;
          break;
        }
      }
    }
    in += skip;
    inLeft -= skip;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  iconv_close(cd);
  return out;
}

std::string Utf8Of(char32_t ch) {
  std::string out;
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
  return out;
}

TEST(Cp1251, FromUtf8) {
  struct Case {
    const char* Name;
    std::string Utf8;
    std::string Bytes;
  };
  const Case cases[] = {
      {"Empty", "", ""},
      {"Ascii", "Gorvel 0.35 #;:,=", "Gorvel 0.35 #;:,="},
      {"CapitalLetters", "АБВЭЮЯ", "\xC0\xC1\xC2\xDD\xDE\xDF"},
      {"SmallLetters", "абвэюя", "\xE0\xE1\xE2\xFD\xFE\xFF"},
      {"Yo", "Ёё", "\xA8\xB8"},
      {"SignsOfTheCodePage", "№€«»", "\xB9\x88\xAB\xBB"},
      {"NotInTheCodePage", "a☺b中é", "a?b??"},
      {"StrayByte",
       "a\xFF"
       "b",
       "a?b"},
      {"CutAtTheEnd", "a\xD0", "a?"},
      {"LeadWithoutFollower",
       "\xD0"
       "a",
       "?a"},
      {"Overlong", "\xC0\x80", "??"},
      {"Surrogate", "\xED\xA0\x80!", "?!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(record::Utf8ToCp1251(c.Utf8), c.Bytes);
  }
}

TEST(Cp1251, EveryAssignedByteComesBack) {
  for (int byte = 0; byte < 256; ++byte) {
    SCOPED_TRACE(byte);
    const std::string one(1, static_cast<char>(byte));
    const std::string utf8 = record::Cp1251ToUtf8(one);
    if (byte == 0x98) {
      EXPECT_EQ(utf8, "?") << "the one byte the code page leaves unassigned";
    } else {
      EXPECT_EQ(record::Utf8ToCp1251(utf8), one);
    }
  }
  EXPECT_EQ(record::Cp1251ToUtf8("\xCF\xF0\xE8\xE2\xE5\xF2"), "Привет");
}

TEST(Cp1251, EveryCharacterConvertsAsIconvDoes) {
  // Surrogates written as if they were characters are malformed, as they should be.
  // The tag characters are left out: iconv drops them, where the program writes the
  // mark of a character the code page lacks.
  for (char32_t ch = 1; ch <= 0x10FFFF; ++ch) {
    const std::string utf8 = Utf8Of(ch) + "|";
    if (ch >= 0xE0000 && ch <= 0xE007F) {
      EXPECT_EQ(record::Utf8ToCp1251(utf8), "?|");
      continue;
    }
    // iconv takes time in proportion to the rest of the text at every character it
    // cannot convert, so each character is converted on its own.
    const std::string expected = IconvToCp1251(utf8);
    ASSERT_EQ(record::Utf8ToCp1251(utf8), expected)
        << "U+" << std::hex << static_cast<unsigned>(ch);
  }
}

TEST(Cp1251, BrokenTextConvertsAsIconvDoes) {
  std::mt19937 rng(13);
  for (int round = 0; round < 200000; ++round) {
    const std::string text = fixture::BrokenUtf8(rng);
    const std::string expected = IconvToCp1251(text);
    if (record::Utf8ToCp1251(text) != expected) {
      std::string hex;
      for (const char ch : text) {
        hex += " " + std::to_string(static_cast<unsigned char>(ch));
      }
      FAIL() << "bytes" << hex << " give " << record::Utf8ToCp1251(text) << " instead of "
             << expected;
    }
  }
}

TEST(Cp1251, EveryByteConvertsBackAsIconvDoes) {
  const iconv_t cd = iconv_open("UTF-8", "WINDOWS-1251");
  ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
  for (int byte = 1; byte < 256; ++byte) {
    char in[1] = {static_cast<char>(byte)};
    char out[8] = {};
    char* inPtr = in;
    char* outPtr = out;
    std::size_t inLeft = 1;
    std::size_t outLeft = sizeof out;
    const bool converted =
        iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(record::Cp1251ToUtf8(std::string(1, in[0])),
              converted ? std::string(out, static_cast<std::size_t>(outPtr - out)) : "?")
        << byte;
  }
  iconv_close(cd);
}

} // namespace
