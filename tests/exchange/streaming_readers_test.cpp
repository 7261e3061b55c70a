// The SGF and .psq readers read as the bytes come. On every record that fits in memory
// they agree with the readers that held the whole text (reference_readers.h), in verdict,
// message and game, however the bytes are handed to them; on records far larger than
// that, in bounded memory, they still give the right verdict.

#include "exchange/MutatedRecords.h"
#include "exchange/game_record.h"
#include "exchange/reference_readers.h"
#include "support/BoundedMemory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <sstream>
#include <string>

namespace {

using exchange::GameRecord;

// A record as one text, so that a difference shows in full.
std::string Described(bool read, const GameRecord& record, const std::string& error) {
  // On a refusal only the verdict and the message are kept. Whatever a reader had put in the
  // record before it gave up is left out, so two readers may differ there and still agree.
  std::ostringstream out;
  if (!read) {
    out << "refused: " << error;
    return out.str();
  }
  out << record.FormatName << " kind " << int(record.Kind) << " lines " << record.Lines
      << " length " << record.LineLength << " names " << record.HasNames << " [" << record.Names[0]
      << "] [" << record.Names[1] << "]\n";
  for (const exchange::RecordMove& move : record.Moves) {
    // One line per move: "2:1,1 @1" is player 2 on row 1, column 1, both counted from 0, with its
    // place at index 1 of Places. The cast makes the player print as a number, not as a character.
    out << int(move.Player) << ":" << move.Row << "," << move.Col << " @" << move.Place << "\n";
  }
  for (const std::string& place : record.Places) {
    out << "place " << place << "\n";
  }
  for (const std::string& note : record.Notes) {
    out << "note " << note << "\n";
  }
  return out.str();
}

using Whole = bool (*)(std::string_view, GameRecord&, std::string&);
using Streamed = bool (*)(const exchange::RecordInput::Opener&, GameRecord&, std::string&);

// The text handed over in pieces of 1 to 9 bytes, chosen by the seed.
exchange::RecordInput::Opener InPieces(std::string_view text, std::uint32_t seed) {
  // Each call of the opener starts a new source at byte 0 with the same seed, so a text opened
  // twice comes in the same pieces. Only a view is captured: the text must outlive the opener and
  // its sources.
  return [text, seed] {
    return exchange::RecordInput::Source([text, rng = std::mt19937(seed), at = std::size_t{0}](
                                             char* buffer, std::size_t size) mutable {
      // The smallest of the room in the buffer, the bytes left and a random 1 to 9. At the end of
      // the text this is 0, which tells the reader that the input is over.
      const std::size_t n = std::min({size, text.size() - at, std::size_t{1 + rng() % 9}});
      std::copy_n(text.data() + at, n, buffer);
      at += n;
      return static_cast<std::ptrdiff_t>(n);
    });
  };
}

// Reads the text three times, each time into a fresh record and message, so that nothing left by
// one reading can hide a fault of the next. A failed ASSERT leaves only this function: a caller
// that must stop has to ask HasFatalFailure().
void ExpectSame(std::string_view text, Whole reference, Whole whole, Streamed streamed,
                std::uint32_t seed) {
  GameRecord want;
  std::string wantError;
  const bool wantRead = reference(text, want, wantError);
  const std::string expected = Described(wantRead, want, wantError);
  GameRecord got;
  std::string error;
  const bool read = whole(text, got, error);
  ASSERT_EQ(Described(read, got, error), expected) << text;
  GameRecord pieces;
  std::string piecesError;
  const bool piecesRead = streamed(InPieces(text, seed), pieces, piecesError);
  ASSERT_EQ(Described(piecesRead, pieces, piecesError), expected) << "in pieces: " << text;
}

using mutation::Mutated;
using mutation::PsqSeeds;
using mutation::SgfSeeds;

// Text that is not a number gives 0 rounds, and then the test fails on its count of accepted
// records instead of passing without having compared anything.
int Rounds() {
  const char* count = std::getenv("GORVEL_RECORD_MUTATIONS");
  return count != nullptr ? std::atoi(count) : 20000;
}

TEST(StreamingReaders, AgreeWithTheWholeTextReadersOnMutatedRecords) {
  struct Format {
    const char* Name;
    Whole Reference;
    Whole Read;
    Streamed ReadFrom;
    const char* const* Seeds;
    std::size_t SeedCount;
    // A view with its own length, because the SGF set contains a zero byte, where a view made from
    // a bare pointer would end.
    std::string_view Pieces;
  };
  const Format formats[] = {
      {"SGF", reference::ReadSgfWhole, exchange::ReadSgf, exchange::ReadSgfFrom, SgfSeeds,
       std::size(SgfSeeds), std::string_view("()[];:.\\ABWGMSZELPabzAZ0123456789\r\n \0x", 39)},
      {"psq", reference::ReadPsqWhole, exchange::ReadPsq, exchange::ReadPsqFrom, PsqSeeds,
       std::size(PsqSeeds), "0123456789,-x \r\nPk"},
  };
  const int rounds = Rounds();
  for (const Format& format : formats) {
    SCOPED_TRACE(format.Name);
    int read = 0;
    for (int n = 0; n < rounds; ++n) {
      // Seed record, mutation and piece sizes all follow from n, so a failing round can be
      // repeated by its number alone.
      std::mt19937 rng(static_cast<std::uint32_t>(n));
      const std::string text =
          Mutated(format.Seeds[static_cast<std::size_t>(n) % format.SeedCount], format.Pieces, rng);
      ExpectSame(text, format.Reference, format.Read, format.ReadFrom,
                 static_cast<std::uint32_t>(n));
      if (HasFatalFailure()) {
        return;
      }
      // Read once more just to count the verdict, which ExpectSame does not return.
      GameRecord record;
      std::string error;
      read += format.Read(text, record, error) ? 1 : 0;
    }
    // Both verdicts were compared many times.
    EXPECT_GT(read, rounds / 20);
    // With 20000 rounds, more than 1000 and fewer than 19000 records must be accepted. Below 20
    // rounds the margin is 0, and one record of each verdict is enough.
    EXPECT_LT(read, rounds - rounds / 20);
  }
}

TEST(StreamingReaders, AgreeOnDeepVariationsAndBracketsLeftOpen) {
  // The text opens depth + 1 brackets, the game's own included, and "inside" may bring more. Depth
  // 100000 therefore needs 100001 closing brackets to balance.
  const auto nested = [](int depth, const std::string& inside, int closed) {
    std::string text = "(;GM[40]SZ[9];B[aa]";
    for (int i = 0; i < depth; ++i) {
      text += "(;C[x]";
    }
    text += inside;
    for (int i = 0; i < closed; ++i) {
      text += ")";
    }
    return text;
  };
  // In order: balanced; only the game's bracket left open; 50001 left open, where the message must
  // point at the innermost of them; two left open after sibling variations; a node after
  // variations, which is refused; three left open at different depths.
  const std::string cases[] = {
      nested(100000, ";W[bb]", 100001),
      nested(100000, "", 100000),
      nested(100000, "", 50000),
      nested(3, "(;B[cc])(;W[dd])", 2),
      nested(5, "(;B[cc])(;W[dd]);B[ee]", 6),
      "(;GM[40]SZ[9](;B[aa])(;W[bb](;B[cc]",
  };
  std::uint32_t seed = 1;
  for (const std::string& text : cases) {
    ExpectSame(text, reference::ReadSgfWhole, exchange::ReadSgf, exchange::ReadSgfFrom, seed++);
  }
}

TEST(StreamingReaders, NamesAreCutAtWholeCharacters) {
  std::string ya;
  for (int i = 0; i < 3000; ++i) {
    ya += "Я";
  }
  struct Case {
    const char* Name;
    std::string Text;
    bool Sgf;
    // The name expected after the cut. With a one-byte "x" in front, the limit of 4096 falls
    // inside a two-byte character, so 2047 of them are kept and the name is 4095 bytes long.
    std::string First;
  };
  const Case cases[] = {
      // 6000 bytes of two-byte characters: cut at 4096, a whole character.
      {"Utf8", "(;GM[40]SZ[9]PB[" + ya + "]PW[b])", true, ya.substr(0, exchange::NameLimit)},
      {"OddCut", "(;GM[40]SZ[9]PB[x" + ya + "]PW[b])", true,
       "x" + ya.substr(0, exchange::NameLimit - 2)},
      {"Psq", "Piskvorky 9x9\n1,1,0\nx" + ya + "\nb\n-1\n", false,
       "x" + ya.substr(0, exchange::NameLimit - 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    GameRecord record;
    std::string error;
    ASSERT_TRUE(c.Sgf ? exchange::ReadSgf(c.Text, record, error)
                      : exchange::ReadPsq(c.Text, record, error))
        << error;
    EXPECT_EQ(record.Names[0], c.First);
    // The short second name shows that the reader passed over the rest of the long one and found
    // its place again.
    EXPECT_EQ(record.Names[1], "b");
  }
}

// A record made as it is read, never held: its head, a part repeated many times, its end.
exchange::RecordInput::Opener Generated(std::string head, std::string part, std::uint64_t times,
                                        std::string tail) {
  // The strings are captured by value, so the opener can outlive its arguments and be called again
  // for a reading from the start. The part must not be empty and times must be at least 1.
  return [=] {
    return exchange::RecordInput::Source([=, stage = 0, done = std::uint64_t{0}](
                                             char* buffer, std::size_t size) mutable {
      std::size_t n = 0;
      while (n < size && stage < 3) {
        const std::string& piece = stage == 0 ? head : stage == 1 ? part : tail;
        // In the middle stage done counts bytes over all the repeats: with a part of 6 bytes and
        // done at 20, copying goes on from byte 2 of the part.
        const std::size_t at = static_cast<std::size_t>(stage == 1 ? done % piece.size() : done);
        const std::size_t take = std::min(size - n, piece.size() - at);
        std::copy_n(piece.data() + at, take, buffer + n);
        n += take;
        done += take;
        // A copy never runs past the end of a piece, so done meets this length exactly. An empty
        // tail has length 0 and is passed at once.
        const std::uint64_t length = stage == 1 ? piece.size() * times : piece.size();
        if (done == length) {
          ++stage;
          done = 0;
        }
      }
      return static_cast<std::ptrdiff_t>(n);
    });
  };
}

TEST(StreamingReaders, HugeRecordsInBoundedMemory) {
  if (testmemory::AddressSanitizer) {
    GTEST_SKIP() << "the address sanitizer reserves more address space than any limit allows; "
                    "the build without it runs this test";
  }
  const std::uint64_t many = 10'000'000;
  struct Case {
    const char* Name;
    exchange::RecordInput::Opener Open;
    std::string Want; // the game, or the message
  };
  // The columns follow from the lengths. The comment is 8 * 2^25 = 268435456 bytes; 15 bytes stand
  // before it and "];B" after it, so the "[" of B[hh] is in column 268435475. In the second case
  // the first variation opens in column 20, each takes 6 bytes and half stay open, so the
  // innermost open one is number 5000000.
  const Case cases[] = {
      {"TenMillionNestedVariations",
       Generated("(;GM[40]SZ[9]PB[a]PW[b];B[aa](;W[bb])", "(;C[x]", many,
                 std::string(many, ')') + ")"),
       "SGF kind 0 lines 9 length 5 names 1 [a] [b]\n1:0,0 @0\n2:1,1 @1\n"
       "place Узел 2, B[aa] (строка 1, столбец 26)\n"
       "place Узел 3, W[bb] (строка 1, столбец 33)\n"},
      {"TenMillionNestedVariationsLeftOpen",
       Generated("(;GM[40]SZ[9];B[aa]", "(;C[x]", many, std::string(many / 2, ')')),
       "refused: Ошибка в записи SGF\r\nСтрока 1, столбец " +
           std::to_string(20 + 6 * (many / 2 - 1)) + ": скобка \"(\" не закрыта"},
      {"QuarterGibibyteComment",
       Generated("(;GM[4]SZ[15]C[", "comment ", std::uint64_t{1} << 25, "];B[hh])"),
       "SGF kind 1 lines 15 length 5 names 0 [] []\n1:7,7 @0\n"
       "place Узел 2, B[hh] (строка 1, столбец 268435475)\n"},
      {"ManyMainLineNodes", Generated("(;GM[40]SZ[9]", ";C[x]", many, ";B[cc])"),
       "SGF kind 0 lines 9 length 5 names 0 [] []\n1:2,2 @0\n"
       "place Узел 10000002, B[cc] (строка 1, столбец 50000016)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The outcome comes back only as a number, so the comparison is made inside the callback. The
    // source's own copy of the tail, ten million bytes in the first case, is made there too,
    // beside what the reader needs.
    const int code = testmemory::InBoundedMemory(16 << 20, [&] {
      GameRecord record;
      std::string error;
      const bool read = exchange::ReadSgfFrom(c.Open, record, error);
      return Described(read, record, error) == c.Want ? 0 : 1;
    });
    EXPECT_EQ(code, 0) << "1: another outcome, 90: no limit, 106: aborted";
    // Read again without the limit, to show the two texts that differ. The other codes leave no
    // outcome to compare.
    if (code == 1) {
      GameRecord record;
      std::string error;
      const bool read = exchange::ReadSgfFrom(c.Open, record, error);
      EXPECT_EQ(Described(read, record, error), c.Want);
    }
  }
}

} // namespace
