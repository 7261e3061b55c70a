// Writing SGF (FF[4]): one node for the game and one per dot, Black as the first player.

#include "exchange/game_record.h"
#include "text/Texts.h"

namespace exchange {

namespace {

constexpr int MovesPerLine = 10;
constexpr int LetterCount = 52;

char Letter(int value) {
  return static_cast<char>(value < 26 ? 'a' + value : 'A' + value - 26);
}

std::string Escaped(const std::string& text) {
  std::string escaped;
  for (const char ch : text) {
    if (ch == '\\' || ch == ']') {
      escaped += '\\';
    }
    escaped += ch;
  }
  return escaped;
}

} // namespace

bool WriteSgf(const GameRecord& record, std::vector<std::string>& lines, std::string& error) {
  lines.clear();
  std::string line = "(;FF[4]GM[";
  line += record.Kind == RecordDots ? "40" : "4";
  line += "]CA[UTF-8]AP[Gorvel:0.35]SZ[" + std::to_string(record.Lines) + "]";
  // Rows of five are what every reader of GM[4] assumes; other lengths say so in a
  // property of this program's own.
  if (record.Kind == RecordLines && record.LineLength != 5) {
    line += "LL[" + std::to_string(record.LineLength) + "]";
  }
  if (record.HasNames) {
    line += "PB[" + Escaped(record.Names[0]) + "]PW[" + Escaped(record.Names[1]) + "]";
  }
  lines.push_back(line);
  line.clear();
  for (std::size_t i = 0; i < record.Moves.size(); ++i) {
    const RecordMove& move = record.Moves[i];
    if (move.Row >= LetterCount || move.Col >= LetterCount) {
      error = txt::Format(txt::SgfMoveBeyondLetters,
                          {std::to_string(i + 1), std::to_string(move.Player),
                           std::to_string(move.Row), std::to_string(move.Col)});
      lines.clear();
      return false;
    }
    line += move.Player == 1 ? ";B[" : ";W[";
    line += Letter(move.Col);
    line += Letter(move.Row);
    line += ']';
    if ((i + 1) % MovesPerLine == 0) {
      lines.push_back(line);
      line.clear();
    }
  }
  if (line.empty()) {
    lines.back() += ")";
  } else {
    lines.push_back(line + ")");
  }
  return true;
}

} // namespace exchange
