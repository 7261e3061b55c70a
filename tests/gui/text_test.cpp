// Text written where UTF-8 is expected (gorvel-cli's messages) reads as the window
// shows the same bytes.

#include "record/cp1251.h"
#include "support/BrokenText.h"

#include <QString>

#include <gtest/gtest.h>

#include <random>

namespace {

// Qt decodes each malformed sequence to the replacement character, so encoding the result again
// gives valid UTF-8 to compare with.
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
  // The texts travel as std::string with a length, so the one with a zero byte inside is compared
  // whole.
  for (const std::string& text : fixed) {
    EXPECT_EQ(record::ValidUtf8(text), AsTheWindowShows(text)) << testing::PrintToString(text);
  }
  // The fixed seed gives the same broken texts on each run, so a failure can be repeated.
  std::mt19937 rng(13);
  for (int round = 0; round < 100000; ++round) {
    const std::string text = fixture::BrokenUtf8(rng);
    // ASSERT ends the test at the first mismatch and prints that text.
    ASSERT_EQ(record::ValidUtf8(text), AsTheWindowShows(text)) << testing::PrintToString(text);
  }
}

} // namespace
