/*
 * Grades a cell by the patterns a stone there would make on its lines, with the slow work done in
 * advance. Classifier finds one line's pattern by trying further stones on it; PatternTable runs
 * it over every line code for both players and packs the two results in a byte. Combine turns four
 * such patterns into a threat and a score, and CombineTable holds its result for every quadruple.
 * The shared tables are handed out as const, so threads can read them together.
 */
#include "strong/lines/Patterns.h"

#include <algorithm>
#include <memory>
#include <mutex>

namespace strong::lines {

namespace {

constexpr std::uint8_t LineEmpty = 0;
constexpr std::uint8_t LineOwn = 1;

// Own cells in an unbroken run through the middle.
int RunThroughMiddle(const std::vector<std::uint8_t>& line) {
  const int middle = static_cast<int>(line.size()) / 2;
  int run = 1;
  for (int i = middle - 1; i >= 0 && line[i] == LineOwn; --i) {
    ++run;
  }
  for (int i = middle + 1; i < static_cast<int>(line.size()) && line[i] == LineOwn; ++i) {
    ++run;
  }
  return run;
}

// One more own stone on the line makes the pattern one step weaker than what it leads to.
Pattern Before(Pattern p) {
  switch (p) {
  case PatF4:
    return PatF3;
  case PatB4:
    return PatB3;
  case PatF3:
    return PatF2;
  case PatB3:
    return PatB2;
  case PatF2:
    return PatF1;
  case PatB2:
  case PatF1:
  case PatB1:
    // PatB1 is the floor: a line that can still hold a row does not sink to PatNone, however many
    // stones it lacks.
    return PatB1;
  default:
    return PatNone;
  }
}

// The recursion of ClassifyLine, remembering what it found per line (base-3 index of the
// cells other than the middle; a negative entry is not known yet).
class Classifier {
public:
  Classifier(int lineLength, bool remember) : Length(lineLength) {
    if (remember) {
      int size = 1;
      for (int i = 0; i < 2 * lineLength - 2; ++i) {
        size *= 3;
      }
      Memo.assign(static_cast<std::size_t>(size), -1);
    }
  }

  // Compute edits the line in place and puts each cell back, so the line is unchanged on return.
  Pattern Classify(std::vector<std::uint8_t>& line) {
    const int index = Memo.empty() ? 0 : IndexOf(line);
    if (!Memo.empty() && Memo[static_cast<std::size_t>(index)] >= 0) {
      return static_cast<Pattern>(Memo[static_cast<std::size_t>(index)]);
    }
    const Pattern p = Compute(line);
    if (!Memo.empty()) {
      Memo[static_cast<std::size_t>(index)] = static_cast<std::int8_t>(p);
    }
    return p;
  }

private:
  int IndexOf(const std::vector<std::uint8_t>& line) const {
    const int middle = static_cast<int>(line.size()) / 2;
    int index = 0;
    for (int i = 0; i < static_cast<int>(line.size()); ++i) {
      if (i != middle) {
        // For length 3, the cells 0 1 (middle) 0 2 give 0, 1, 3 and then 11.
        index = index * 3 + line[i];
      }
    }
    return index;
  }

  // For length 5 on an otherwise empty line, own cells 2, 3 and 5 join the middle 4 in a run of
  // four; cells 1 and 6 each complete it, so the result is PatF4. With cell 1 blocked only cell 6
  // is left, giving PatB4.
  Pattern Compute(std::vector<std::uint8_t>& line) {
    if (RunThroughMiddle(line) >= Length) {
      return PatFive;
    }
    // 1. Cells that complete a row through the middle: two make a flexible four.
    int fives = 0;
    for (auto& cell : line) {
      if (cell == LineEmpty) {
        cell = LineOwn;
        fives += RunThroughMiddle(line) >= Length ? 1 : 0;
        cell = LineEmpty;
      }
    }
    if (fives > 0) {
      return fives >= 2 ? PatF4 : PatB4;
    }
    // 2. Otherwise the best that one more stone leads to, a step weaker.
    Pattern best = PatNone;
    // Each level fills one more empty cell, so the recursion ends. With only cells 3 and 5 own, a
    // stone on 2 or 6 gives PatF4, so that line is PatF3.
    for (auto& cell : line) {
      if (cell == LineEmpty) {
        cell = LineOwn;
        best = std::max(best, Before(Classify(line)));
        cell = LineEmpty;
      }
    }
    return best;
  }

  int Length;
  std::vector<std::int8_t> Memo;
};

} // namespace

Pattern ClassifyLine(const std::vector<std::uint8_t>& line, int lineLength) {
  std::vector<std::uint8_t> copy = line;
  copy[copy.size() / 2] = LineOwn;
  return Classifier(lineLength, false).Classify(copy);
}

PatternTable::PatternTable(int lineLength) : Length(lineLength) {
  const int neighbours = 2 * lineLength - 2;
  Codes.assign(std::size_t{1} << (2 * neighbours), 0);
  Classifier classifier(lineLength, true);
  std::vector<std::uint8_t> line(static_cast<std::size_t>(2 * lineLength - 1));
  const int middle = lineLength - 1;
  for (std::uint32_t code = 0; code < Codes.size(); ++code) {
    std::uint8_t both = 0;
    for (int player = 1; player <= 2; ++player) {
      for (int i = 0; i < neighbours; ++i) {
        const auto cell = static_cast<std::uint8_t>((code >> (2 * i)) & 3);
        // The code has no slot for the middle: for length 5, slot 3 is distance -1 and slot 4 is
        // distance +1, as Shift lays them out.
        const int at = i < middle ? i : i + 1;
        // Walls and the other player's stones block alike, so one classifier and its memo serve
        // both players.
        line[static_cast<std::size_t>(at)] =
            cell == Empty ? LineEmpty : (cell == player ? LineOwn : std::uint8_t{2});
      }
      line[static_cast<std::size_t>(middle)] = LineOwn;
      const Pattern p = classifier.Classify(line);
      both = static_cast<std::uint8_t>(both | (player == 1 ? p : p << 4));
    }
    Codes[code] = both;
  }
}

const PatternTable& PatternTable::For(int lineLength) {
  static std::array<std::unique_ptr<PatternTable>, 7> tables;
  static std::array<std::once_flag, 7> built;
  const int length = std::clamp(lineLength, 3, 6);
  std::call_once(built[static_cast<std::size_t>(length)], [length] {
    tables[static_cast<std::size_t>(length)].reset(new PatternTable(length));
  });
  return *tables[static_cast<std::size_t>(length)];
}

CellValue Combine(const std::array<Pattern, 4>& patterns) {
  // Worth of one line by its pattern; the threats on top are worth more than their sum.
  static constexpr std::array<int, PatternCount> LineScore = {0,  1,   3,   6,   20,
                                                              24, 100, 110, 400, 2000};
  int counts[PatternCount] = {};
  int score = 0;
  for (const Pattern p : patterns) {
    ++counts[p];
    score += LineScore[p];
  }
  const int fours = counts[PatB4] + counts[PatF4];
  CellValue v;
  // Tested from the strongest down. PatB4 with PatF3 scores 110 + 100 + 400 = 610, while two PatB4
  // count as a flexible four with 220 + 600 = 820.
  if (counts[PatFive] > 0) {
    v.Kind = ThreatFive;
  } else if (counts[PatF4] > 0 || fours >= 2) {
    v.Kind = ThreatFlexFour;
    score += 600;
  } else if (fours == 1 && counts[PatF3] > 0) {
    v.Kind = ThreatFourThree;
    score += 400;
  } else if (fours == 1) {
    v.Kind = ThreatFour;
  } else if (counts[PatF3] >= 2) {
    v.Kind = ThreatDoubleThree;
    score += 200;
  } else if (counts[PatF3] == 1) {
    v.Kind = ThreatThree;
  }
  v.Score = static_cast<std::int16_t>(std::min(score, 32000));
  return v;
}

const std::array<CellValue, 10000>& CombineTable() {
  static const std::array<CellValue, 10000> table = [] {
    std::array<CellValue, 10000> t{};
    // The digits of i are the patterns, which works because there are ten of them: 7600 is PatB4,
    // PatF3 and two PatNone.
    for (int i = 0; i < 10000; ++i) {
      const std::array<Pattern, 4> p = {
          static_cast<Pattern>(i / 1000), static_cast<Pattern>(i / 100 % 10),
          static_cast<Pattern>(i / 10 % 10), static_cast<Pattern>(i % 10)};
      t[static_cast<std::size_t>(i)] = Combine(p);
    }
    return t;
  }();
  return table;
}

} // namespace strong::lines
