// Records mutated at random, through the whole conversion: the reader, the play-through
// on a game of its own and the load into a window's game. Each either converts into a
// consistent game or is refused with a message; the sanitizer build runs it too. (The
// readers alone are fuzzed far longer by fuzz_sgf and fuzz_psq.)

#include "exchange/MutatedRecords.h"
#include "exchange/exchange.h"
#include "support/Fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

namespace {

using mutation::Mutated;
using mutation::PsqSeeds;
using mutation::SgfSeeds;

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
