// Records mutated at random, through the whole conversion: the reader, the play-through
// on a game of its own and the load into a window's game. Each either converts into a
// consistent game or is refused with a message; the sanitizer build runs it too. (The
// readers alone are fuzzed far longer by fuzz_sgf and fuzz_psq.)

#include "exchange/exchange.h"
#include "support/Fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

namespace {

const char* const SgfSeeds[] = {
    "(;FF[4]GM[40]CA[UTF-8]SZ[8]PB[a]PW[b]AB[dd][ee]AW[ed][de];B[cb];W[cc];B[bc];W[hh];B[dc];"
    "W[hg];B[cd.cbbcdccdcb](;W[gg];B[ff])(;W[aa]))",
    "(;FF[4]GM[4]SZ[15]LL[4];B[hh];W[hi];B[ih];W[ii];B[jh];W[ji];B[kh];W[ki];B[gh])",
    "(;GM[40]SZ[64:20]AB[aa:cc];W[Zt];B[dd])",
};

const char* const PsqSeeds[] = {
    "Piskvorky 15x15, 11:11, 0\r\n8,8,0\r\n9,9,1523\r\n9,8,2011\r\n10,10,998\r\n7,8,0\r\n"
    "11,11,12\r\n6,8,30\r\n8,7,5\r\n10,8,44\r\npbrain-a.zip\r\npbrain-b.zip\r\n-1\r\n"
    "1,Freestyle\r\n",
    "Piskvorky 20x15, 11:11, 0\n20,15,99999999999\n1,1\n 3 , 4 , 5 \n-1\n",
};

// A reader with its seeds, the pieces its mutations put in, and the heading of its messages.
struct Format {
  const char* Name;
  bool (*Read)(std::string_view, exchange::GameRecord&, std::string&);
  const char* const* Seeds;
  std::size_t SeedCount;
  std::string_view Pieces;
  const char* Heading;
};

const Format Formats[] = {
    {"SGF", exchange::ReadSgf, SgfSeeds, std::size(SgfSeeds), "()[];:.\\ABWGMSZabzAZ0123456789\r\n",
     "Ошибка в записи SGF\r\n"},
    {"psq", exchange::ReadPsq, PsqSeeds, std::size(PsqSeeds), "0123456789,-x \r\nPk",
     "Ошибка в записи psq\r\n"},
};

std::string Mutated(std::string text, std::string_view pieces, std::mt19937& rng) {
  const int edits = 1 + static_cast<int>(rng() % 4);
  for (int i = 0; i < edits && !text.empty(); ++i) {
    const std::size_t at = rng() % text.size();
    const char piece = pieces[rng() % pieces.size()];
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
  for (const Format& format : Formats) {
    SCOPED_TRACE(format.Name);
    int converted = 0;
    for (int n = 0; n < rounds; ++n) {
      std::mt19937 rng(static_cast<std::uint32_t>(n));
      const std::string text =
          Mutated(format.Seeds[static_cast<std::size_t>(n) % format.SeedCount], format.Pieces, rng);
      exchange::GameRecord record;
      std::string error;
      if (!format.Read(text, record, error) || !exchange::CheckRecord(record, error)) {
        ASSERT_FALSE(error.empty()) << text;
        ASSERT_EQ(error.rfind(format.Heading, 0), 0u) << error;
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
}

} // namespace
