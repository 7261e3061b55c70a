// Text written where UTF-8 is expected (gorvel-cli's messages) reads as the window
// shows the same bytes.

#include "record/cp1251.h"

#include <QString>

#include <gtest/gtest.h>

#include <random>

namespace {

std::string AsTheWindowShows(const std::string& bytes) {
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()))
      .toUtf8()
      .toStdString();
}

TEST(ValidUtf8, AsQtShowsTheBytes) {
  const std::string fixed[] = {
      "",
      "plain",
      "Файл",
      "a\xFF"
      "b",
      "a\xD0",
      "\xD0"
      "a",
      "\xE0\x80\x80!",
      "\xED\xA0\x80!",
      "\xF4\x90\x80\x80!",
      "\xC0\x80!",
      "\xE2\x82",
      "\xF0\x9F\x98!",
      "\xF0\x9F\x98\x80",
      "\xEF\xBF\xBE!",
      "\xF5\x80\x80\x80",
      std::string("a\0b", 3),
  };
  for (const std::string& text : fixed) {
    EXPECT_EQ(record::ValidUtf8(text), AsTheWindowShows(text)) << testing::PrintToString(text);
  }
  // Short runs of bytes that start, continue and break sequences.
  const unsigned char bytes[] = {'a',  0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1, 0xC2,
                                 0xD0, 0xDF, 0xE0, 0xE1, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF};
  std::mt19937 rng(13);
  for (int round = 0; round < 100000; ++round) {
    std::string text;
    for (std::size_t n = rng() % 7; n > 0; --n) {
      text += static_cast<char>(bytes[rng() % sizeof bytes]);
    }
    ASSERT_EQ(record::ValidUtf8(text), AsTheWindowShows(text)) << testing::PrintToString(text);
  }
}

} // namespace
