#pragma once
// A record's game as one line of text, so that a difference reads well in a test.

#include "exchange/game_record.h"

#include <string>

namespace exchangetest {

// "1:7,7 2:7,8" for the moves, player:row,col each.
inline std::string MovesText(const exchange::GameRecord& record) {
  std::string text;
  for (const exchange::RecordMove& move : record.Moves) {
    if (!text.empty()) {
      text += ' ';
    }
    text += std::to_string(move.Player) + ":" + std::to_string(move.Row) + "," +
            std::to_string(move.Col);
  }
  return text;
}

// Kind, lines, row length, names when given, and the moves.
inline std::string GameText(const exchange::GameRecord& record) {
  std::string text = (record.Kind == exchange::RecordDots ? "dots " : "lines ") +
                     std::to_string(record.Lines) + " len " + std::to_string(record.LineLength);
  if (record.HasNames) {
    text += " [" + record.Names[0] + "|" + record.Names[1] + "]";
  }
  const std::string moves = MovesText(record);
  return moves.empty() ? text : text + " " + moves;
}

} // namespace exchangetest
