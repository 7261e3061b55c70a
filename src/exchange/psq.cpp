// The records of the five-in-a-row tournament manager (.psq): a header line with the
// board's size, then one line "column,row,milliseconds" per move counted from 1, the
// players taking turns, then the players' names and "-1".

#include "exchange/game_record.h"
#include "exchange/record_input.h"
#include "exchange/text_decoding.h"
#include "text/Texts.h"

#include <algorithm>
#include <charconv>

namespace exchange {

namespace {

void SkipBlanks(std::string_view text, std::size_t& pos) {
  while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) {
    ++pos;
  }
}

bool ReadNumber(std::string_view text, std::size_t& pos, int& value) {
  SkipBlanks(text, pos);
  const char* first = text.data() + pos;
  const auto [end, code] = std::from_chars(first, text.data() + text.size(), value);
  if (code != std::errc() || end == first) {
    return false;
  }
  pos = static_cast<std::size_t>(end - text.data());
  SkipBlanks(text, pos);
  return true;
}

// A number of any length, as the clock of a slow engine may run: "-"? digits.
bool SkipNumber(std::string_view text, std::size_t& pos) {
  SkipBlanks(text, pos);
  if (pos < text.size() && text[pos] == '-') {
    ++pos;
  }
  const std::size_t digits = pos;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
    ++pos;
  }
  if (pos == digits) {
    return false;
  }
  SkipBlanks(text, pos);
  return true;
}

// "x,y" or "x,y,time".
bool ReadMoveLine(std::string_view line, int& x, int& y) {
  std::size_t pos = 0;
  if (!ReadNumber(line, pos, x) || pos == line.size() || line[pos] != ',') {
    return false;
  }
  ++pos;
  if (!ReadNumber(line, pos, y)) {
    return false;
  }
  if (pos == line.size()) {
    return true;
  }
  if (line[pos] != ',') {
    return false;
  }
  ++pos;
  return SkipNumber(line, pos) && pos == line.size();
}

// A number and a comma: what no name or end mark begins with, only a move.
bool StartsLikeMove(std::string_view line) {
  std::size_t pos = 0;
  return SkipNumber(line, pos) && pos < line.size() && line[pos] == ',';
}

} // namespace

namespace {

// A line of a record as far as it is kept: a move, a header or a name needs far less;
// of the rest only its shape is known, which is all a move line's time can use.
constexpr std::size_t LineLimit = 1 << 20;

struct PsqLine {
  std::string Head;
  bool Cut = false;
  // What follows the head when cut: nothing yet, digits, blanks after any digits, or
  // anything else.
  enum class Tail : std::uint8_t { Empty, Digits, Blanks, Other } Rest = Tail::Empty;
};

// The next line, without its LF and one CR before it; false when none is left.
bool NextLine(RecordInput& in, PsqLine& line) {
  line.Head.clear();
  line.Cut = false;
  line.Rest = PsqLine::Tail::Empty;
  bool pendingCr = false;
  const auto tail = [&](char ch) {
    using Tail = PsqLine::Tail;
    if (ch >= '0' && ch <= '9') {
      line.Rest =
          line.Rest == Tail::Empty || line.Rest == Tail::Digits ? Tail::Digits : Tail::Other;
    } else if (ch == ' ' || ch == '\t') {
      line.Rest = line.Rest == Tail::Other ? Tail::Other : Tail::Blanks;
    } else {
      line.Rest = Tail::Other;
    }
  };
  std::string_view piece;
  bool ended = false;
  bool any = false;
  while (!ended && in.TakeUntil('\n', piece, ended)) {
    any = true;
    if (!line.Cut) {
      const std::size_t room = LineLimit - line.Head.size();
      line.Head.append(piece.substr(0, room));
      if (piece.size() <= room) {
        continue;
      }
      piece.remove_prefix(room);
      line.Cut = true;
      // A CR at the end of the head may yet be the one before the LF.
      pendingCr = line.Head.back() == '\r';
      if (pendingCr) {
        line.Head.pop_back();
      }
    }
    for (const char ch : piece) {
      if (pendingCr) {
        tail('\r');
        pendingCr = false;
      }
      if (ch == '\r') {
        pendingCr = true;
      } else {
        tail(ch);
      }
    }
  }
  if (!any) {
    return false;
  }
  if (!line.Cut && !line.Head.empty() && line.Head.back() == '\r') {
    line.Head.pop_back();
  }
  return true;
}

// A move line, a cut one by what its head and the shape of the rest allow.
bool ReadMoveLine(const PsqLine& line, int& x, int& y) {
  if (!ReadMoveLine(line.Head, x, y)) {
    return false;
  }
  if (!line.Cut) {
    return true;
  }
  using Tail = PsqLine::Tail;
  const char last = line.Head.empty() ? '\0' : line.Head.back();
  if (last >= '0' && last <= '9') {
    return line.Rest != Tail::Other;
  }
  return (last == ' ' || last == '\t') && (line.Rest == Tail::Empty || line.Rest == Tail::Blanks);
}

} // namespace

bool ReadPsqFrom(const RecordInput::Opener& open, GameRecord& record, std::string& error) {
  record = GameRecord{};
  record.FormatName = "psq";
  record.Kind = RecordLines;
  record.LineLength = 5;
  RecordInput in(open());
  const auto fail = [&](std::uint64_t line, const std::string& what) {
    error = in.Failed()
                ? txt::Tr(txt::ReadError)
                : txt::Format(txt::RecordError, {"psq"}) +
                      txt::Format(txt::RecordLine, {std::to_string(line + 1)}) + ": " + what;
    return false;
  };
  PsqLine line;
  std::uint64_t n = 0;
  bool more = NextLine(in, line);

  // 1. "Piskvorky WxH, ..." — only the size matters here.
  constexpr std::string_view Magic = "Piskvorky";
  int width = 0;
  int height = 0;
  {
    const std::string_view header = more ? std::string_view(line.Head) : std::string_view();
    std::size_t pos = Magic.size();
    bool ok = header.substr(0, Magic.size()) == Magic && ReadNumber(header, pos, width) &&
              pos < header.size() && (header[pos] == 'x' || header[pos] == 'X');
    if (ok) {
      ++pos;
      ok = ReadNumber(header, pos, height) &&
           ((pos == header.size() && !line.Cut) || (pos < header.size() && header[pos] == ','));
    }
    if (!ok) {
      return fail(0, txt::Tr(txt::PsqNoHeader));
    }
    if (width < 1 || height < 1 || width > LargestLines || height > LargestLines) {
      return fail(0, txt::Tr(txt::PsqBoardRange));
    }
  }
  record.Lines = std::max(width, height);
  if (record.Lines < record.LineLength) {
    return fail(0, txt::Tr(txt::PsqBoardSmall));
  }
  if (width != height) {
    record.Notes.push_back(
        txt::Format(txt::RecordNotSquare,
                    {std::to_string(width), std::to_string(height), std::to_string(record.Lines)}));
  }

  // 2. The moves, the players taking turns, the first line of another form ending them;
  // a line begun as a move is one, or the record is broken there.
  const std::string NotAMove = txt::Tr(txt::PsqNotAMove);
  NamedCells named(record.Lines);
  for (n = 1, more = NextLine(in, line); more; ++n, more = NextLine(in, line)) {
    int x = 0;
    int y = 0;
    if (!StartsLikeMove(line.Head)) {
      break;
    }
    if (!ReadMoveLine(line, x, y)) {
      return fail(n, NotAMove);
    }
    if (x < 1 || y < 1 || x > width || y > height) {
      return fail(n, txt::Format(txt::PsqOffBoard, {std::to_string(x), std::to_string(y)}));
    }
    if (!named.Name(y - 1, x - 1)) {
      return fail(n, txt::Tr(txt::RecordTaken));
    }
    const auto player = static_cast<std::uint8_t>(record.Moves.size() % 2 == 0 ? 1 : 2);
    const auto place = static_cast<std::uint32_t>(record.Places.size());
    record.Places.push_back(txt::Format(txt::RecordLine, {std::to_string(n + 1)}));
    record.Moves.push_back({player, y - 1, x - 1, place});
  }

  // 3. The players' names, when the record keeps them before its "-1"; what follows the
  // "-1" (the rule) is not the game's, and is not read. A move among the names would be
  // lost: refused.
  std::vector<std::string> names;
  for (; more && (line.Cut || line.Head != "-1"); ++n, more = NextLine(in, line)) {
    if (StartsLikeMove(line.Head)) {
      return fail(n, txt::Tr(txt::PsqMoveAfterNames));
    }
    if (names.size() < 2) {
      std::string name = line.Head.substr(0, NameLimit);
      if (line.Cut || line.Head.size() > NameLimit) {
        CutToWholeCharacters(name);
      }
      names.push_back(DecodeSimpleText(name, ""));
    }
  }
  if (in.Failed()) {
    return fail(n, "");
  }
  if (names.size() == 2) {
    record.HasNames = true;
    record.Names = {names[0], names[1]};
  }
  return true;
}

bool ReadPsq(std::string_view text, GameRecord& record, std::string& error) {
  return ReadPsqFrom([text] { return MemorySource(text); }, record, error);
}

bool WritePsq(const GameRecord& record, std::vector<std::string>& lines, std::string& error) {
  lines.clear();
  if (record.Kind != RecordLines) {
    error = txt::Tr(txt::PsqOnlyLines);
    return false;
  }
  if (record.LineLength != 5) {
    error = txt::Format(txt::PsqOnlyFive, {std::to_string(record.LineLength)});
    return false;
  }
  lines.push_back("Piskvorky " + std::to_string(record.Lines) + "x" + std::to_string(record.Lines) +
                  ", 11:11, 0");
  for (std::size_t i = 0; i < record.Moves.size(); ++i) {
    const RecordMove& move = record.Moves[i];
    const int expected = i % 2 == 0 ? 1 : 2;
    if (move.Player != expected) {
      error = txt::Format(txt::PsqWrongPlayer, {std::to_string(i + 1)});
      lines.clear();
      return false;
    }
    lines.push_back(std::to_string(move.Col + 1) + "," + std::to_string(move.Row + 1) + ",0");
  }
  // A name begun as a move, or the end mark, would not read back as a name.
  const auto safe = [](const std::string& name) {
    return !name.empty() && name != "-1" && !StartsLikeMove(name) &&
           name.find_first_of("\r\n") == std::string::npos;
  };
  if (record.HasNames && safe(record.Names[0]) && safe(record.Names[1])) {
    lines.push_back(record.Names[0]);
    lines.push_back(record.Names[1]);
  }
  lines.push_back("-1");
  return true;
}

} // namespace exchange
