#pragma once
// The loader as it was written when every line was read whole into memory: the oracle
// that the streaming loader must agree with, message for message and cell for cell, on
// any bytes. Small and plain on purpose; it reads only what a test hands it.

#include "game/EditModeGuard.h"
#include "ui/GamePoint.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace reference {

// An optionally signed decimal number with blanks before it and nothing after, that
// fits in 32 bits: the rule as it was written for whole lines, kept apart from the
// product's scanner so that the oracle does not share the code it checks.
inline bool ReadInteger(std::string_view text, std::int32_t& value) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') {
    ++i;
  }
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  if (i == text.size()) {
    return false;
  }
  constexpr std::int64_t Limit = std::int64_t{1} << 31;
  std::int64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const char ch = text[i];
    if (ch < '0' || ch > '9') {
      return false;
    }
    magnitude = magnitude * 10 + (ch - '0');
    if (magnitude > Limit) {
      return false;
    }
  }
  if (!negative && magnitude == Limit) {
    return false;
  }
  value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
  return true;
}

// Lines end at LF with one CR before it dropped; the line end after the last line
// starts no further line.
inline std::vector<std::string> SplitLines(std::string_view data) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < data.size()) {
    std::size_t end = data.find('\n', start);
    const std::size_t next = end == std::string_view::npos ? data.size() : end + 1;
    if (end == std::string_view::npos) {
      end = data.size();
    }
    std::string line(data.substr(start, end - start));
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    lines.push_back(std::move(line));
    start = next;
  }
  return lines;
}

inline bool SplitSetting(const std::string& line, std::string_view key, std::string_view& value) {
  const std::size_t equals = line.find('=');
  if (equals == std::string::npos || equals + 1 == line.size() ||
      std::string_view(line).substr(0, equals) != key) {
    return false;
  }
  value = std::string_view(line).substr(equals + 1);
  return true;
}

inline bool ValidVersion(std::string_view version) {
  bool stop = false;
  for (const char ch : version) {
    if (ch == '.' && !stop) {
      stop = true;
    } else if (ch < '0' || ch > '9') {
      return false;
    }
  }
  return true;
}

inline bool NamesDotsFile(const std::string& fileName) {
  if (fileName.size() < 3) {
    return false;
  }
  std::string tail = fileName.substr(fileName.size() - 3);
  for (char& ch : tail) {
    if (ch >= 'a' && ch <= 'z') {
      ch = static_cast<char>(ch - 'a' + 'A');
    }
  }
  return tail == "GVL";
}

// The eight tests of a move line in their order, up to the cell, which is the caller's.
inline bool ParseMoveLine(const std::string& line, std::int8_t boardMax, std::int32_t& player,
                          std::int32_t& row, std::int32_t& col) {
  const std::size_t colon = line.find(':');
  if (colon == std::string::npos || colon == 0) {
    return false;
  }
  const std::size_t comma = line.find(',');
  if (comma == std::string::npos || comma < colon + 2 || comma + 1 == line.size()) {
    return false;
  }
  const std::string_view text(line);
  if (!ReadInteger(text.substr(0, colon), player) || (player != 1 && player != 2) ||
      !ReadInteger(text.substr(colon + 1, comma - colon - 1), row) ||
      !ReadInteger(text.substr(comma + 1), col)) {
    return false;
  }
  return row >= 0 && row <= boardMax && col >= 0 && col <= boardMax;
}

// Loads the bytes into form as the program does, through its public fields and moves.
inline void Load(TForm1& form, std::string_view data, const std::string& fileName) {
  const std::vector<std::string> lines = SplitLines(data);
  std::size_t next = 0;
  const auto atEnd = [&] { return next == lines.size(); };
  const auto read = [&] { return next < lines.size() ? lines[next++] : std::string(); };
  const std::string magic = read();
  if (magic.compare(0, 9, "!Gorvel v") != 0 || atEnd() ||
      !ValidVersion(std::string_view(magic).substr(9))) {
    form.Host.ShowMessage("Неверный формат файла(Строка:1)");
    return;
  }
  std::uint8_t kind = KindDots;
  std::int8_t minBoardMax = 7;
  std::int8_t lineLength = form.LineLength;
  std::string_view value;
  std::string line;
  if (!NamesDotsFile(fileName)) {
    line = read();
    if (!SplitSetting(line, "Lines", value) || atEnd()) {
      form.Host.ShowMessage("Неверный формат файла(Строка:2)");
      return;
    }
    std::int32_t length = 0;
    if (!ReadInteger(value, length) || length < 3 || length > 6) {
      form.Host.ShowMessage("Недопустимый размер линии");
      return;
    }
    kind = KindLines;
    lineLength = static_cast<std::int8_t>(length);
    minBoardMax = static_cast<std::int8_t>(length - 1);
  }
  line = read();
  if (!SplitSetting(line, "BoardSize", value)) {
    form.Host.ShowMessage("Неверный формат файла(Строка:2)");
    return;
  }
  std::int32_t size = 0;
  if (!ReadInteger(value, size) || size < minBoardMax || size > 63) {
    form.Host.ShowMessage("Недопустимый размер доски(Строка:2)");
    return;
  }
  if (kind == KindDots || form.GameKind != KindLines) {
    form.UserInfo.Score[1] = 0;
    form.UserInfo.Score[2] = 0;
  }
  form.GameKind = kind;
  form.MinBoardMax = minBoardMax;
  form.LineLength = lineLength;
  form.FreeBoard();
  form.CreateBoard(static_cast<std::uint8_t>(size));
  {
    const EditModeGuard edit(form.EditMode);
    form.LoadOk = true;
    while (form.LoadOk && !atEnd()) {
      line = read();
      if (line.empty() || line[0] == '#' || line[0] == ';') {
        continue;
      }
      std::int32_t player = 0;
      std::int32_t row = 0;
      std::int32_t col = 0;
      if (!ParseMoveLine(line, form.BoardMax, player, row, col) ||
          form.Board[form.CellIndex(static_cast<std::int8_t>(row),
                                    static_cast<std::int8_t>(col))] != 0) {
        form.LoadOk = false;
        break;
      }
      form.MakeMove(static_cast<std::int8_t>(row), static_cast<std::int8_t>(col),
                    PlayerButton[static_cast<std::size_t>(player)]);
    }
  }
  form.ShowScore();
  form.ShowTurn();
  if (!form.LoadOk) {
    form.Host.ShowMessage("Ошибка в файле\r\nСтрока:" + std::to_string(next) +
                          "\r\nЗагрузка прекращена");
  }
}

} // namespace reference
