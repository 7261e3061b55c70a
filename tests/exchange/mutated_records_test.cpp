// Records mutated at random, through the whole conversion: the reader, the play-through
// on a game of its own and the load into a window's game. Each either converts into a
// consistent game or is refused with a message; the sanitizer build runs it too. (The
// reader alone is fuzzed far longer by fuzz_sgf.)

#include "exchange/exchange.h"
#include "support/Fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

namespace {

const char* const Seeds[] = {
    "(;FF[4]GM[40]CA[UTF-8]SZ[8]PB[a]PW[b]AB[dd][ee]AW[ed][de];B[cb];W[cc];B[bc];W[hh];B[dc];"
    "W[hg];B[cd.cbbcdccdcb](;W[gg];B[ff])(;W[aa]))",
    "(;FF[4]GM[4]SZ[15]LL[4];B[hh];W[hi];B[ih];W[ii];B[jh];W[ji];B[kh];W[ki];B[gh])",
    "(;GM[40]SZ[64:20]AB[aa:cc];W[Zt];B[dd])",
};

std::string Mutated(std::string text, std::mt19937& rng) {
  const char pieces[] = "()[];:.\\ABWGMSZabzAZ0123456789\r\n";
  const int edits = 1 + static_cast<int>(rng() % 4);
  for (int i = 0; i < edits && !text.empty(); ++i) {
    const std::size_t at = rng() % text.size();
    const char piece = pieces[rng() % (sizeof pieces - 1)];
    switch (rng() % 3) {
    case 0:
      text[at] = piece;
      break;
    case 1:
      text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), piece);
      break;
    default:
      text.erase(at, 1 + rng() % 3);
      break;
    }
  }
  return text;
}

TEST(MutatedRecords, ConvertWholeOrSayWhy) {
  const char* count = std::getenv("GORVEL_RECORD_MUTATIONS");
  const int rounds = count != nullptr ? std::atoi(count) : 10000;
  int converted = 0;
  for (int n = 0; n < rounds; ++n) {
    std::mt19937 rng(static_cast<std::uint32_t>(n));
    const std::string text = Mutated(Seeds[n % std::size(Seeds)], rng);
    exchange::GameRecord record;
    std::string error;
    if (!exchange::ReadSgf(text, record, error) || !exchange::CheckRecord(record, error)) {
      ASSERT_FALSE(error.empty()) << text;
      ASSERT_EQ(error.rfind("Ошибка в записи SGF\r\n", 0), 0u) << error;
      continue;
    }
    ++converted;
    fixture::Game g;
    exchange::LoadRecord(g.Form, record);
    ASSERT_EQ(g.Host.Messages, std::vector<std::string>{}) << text;
    ASSERT_EQ(g.Form.MovesPlayed, record.Moves.size()) << text;
    ASSERT_EQ(g.Consistency(), "") << text;
  }
  // Small edits leave many records whole: both ways were taken.
  EXPECT_GT(converted, rounds / 20);
  EXPECT_LT(converted, rounds);
}

} // namespace
