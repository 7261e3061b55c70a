// The conversion between the program's UTF-8 and the code page of the files.

#include "record/cp1251.h"

#include <gtest/gtest.h>

namespace {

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

} // namespace
