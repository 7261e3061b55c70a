// Saving the game to a position file and loading one; the dialogs and the command line
// that name the file are the window's (ui/file_commands.cpp).

#include "game/EditModeGuard.h"
#include "game/GameEngine.h"
#include "record/cp1251.h"
#include "record/int_reader.h"
#include "record/line_reader.h"
#include "record/text_file.h"
#include "text/Texts.h"

#include <algorithm>
#include <new>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

namespace {

constexpr std::string_view Magic = "!Gorvel v";
constexpr const char* MagicLine = "!Gorvel v0.1";
constexpr std::int8_t LargestBoardMax = 63;

bool NamesDotsFile(const std::string& fileName) {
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

struct MoveLine {
  std::uint8_t Player = 0;
  std::int8_t Row = 0;
  std::int8_t Col = 0;
};

// Each line is read as it comes, a piece at a time, so that a line of any length
// needs no more memory than the reader's buffer. The scanners apply the tests of a
// line in one pass; where a test would fail, the verdict is already settled.

// The magic: the first 9 characters exactly, then decimal digits with at most one
// full stop among them.
class MagicScanner : public TGameEngine::LineReader::Sink {
public:
  void Take(std::string_view piece) override {
    for (const char ch : piece) {
      if (Bad) {
        return;
      }
      if (Seen < Magic.size()) {
        Bad = ch != Magic[Seen++];
      } else if (ch == '.' && !Stop) {
        Stop = true;
      } else {
        Bad = ch < '0' || ch > '9';
      }
    }
  }
  bool Valid() const { return !Bad && Seen == Magic.size(); }

private:
  std::size_t Seen = 0;
  bool Stop = false;
  bool Bad = false;
};

// "Key=value": the text before the first "=" is the key and at least one character
// follows the "="; the value after it is an integer.
class SettingScanner : public TGameEngine::LineReader::Sink {
public:
  explicit SettingScanner(std::string_view key) : Key(key) {}
  void Take(std::string_view piece) override {
    for (const char ch : piece) {
      if (Equals) {
        HasValue = true;
        Value.Put(ch);
      } else if (ch == '=') {
        Equals = true;
        KeyMatches = KeyMatches && Seen == Key.size();
      } else if (Seen >= Key.size() || ch != Key[Seen++]) {
        KeyMatches = false;
      }
    }
  }
  bool Split() const { return Equals && KeyMatches && HasValue; }
  bool Integer(std::int32_t& value) const { return Value.Result(value); }

private:
  std::string_view Key;
  std::size_t Seen = 0;
  bool KeyMatches = true;
  bool Equals = false;
  bool HasValue = false;
  record::IntegerScanner Value;
};

// A move line: the player text before the first ":", the row text up to the first
// ",", the column text after it; each an integer, the row text not empty and a
// character after the ",". A "," before the first ":" falls into the player text and
// makes it no integer, as a second ":" does to the row and a second "," to the column.
// Empty lines and lines starting with "#" or ";" are skipped.
class MoveScanner : public TGameEngine::LineReader::Sink {
public:
  void Take(std::string_view piece) override {
    for (const char ch : piece) {
      switch (At) {
      case Part::Start:
        if (ch == '#' || ch == ';') {
          At = Part::Comment;
          return;
        }
        At = Part::Player;
        [[fallthrough]];
      case Part::Player:
        if (ch == ':') {
          At = Part::Row;
        } else {
          Player.Put(ch);
        }
        break;
      case Part::Row:
        if (ch == ',') {
          At = Part::Column;
        } else {
          HasRow = true;
          Row.Put(ch);
        }
        break;
      case Part::Column:
        HasColumn = true;
        Column.Put(ch);
        break;
      case Part::Comment:
        return;
      }
    }
  }
  bool Skipped() const { return At == Part::Start || At == Part::Comment; }
  // The tests of a move line up to its place on the board; the cell is the caller's.
  bool Valid(std::int8_t boardMax, MoveLine& move) const {
    std::int32_t player = 0;
    std::int32_t row = 0;
    std::int32_t col = 0;
    if (At != Part::Column || !HasRow || !HasColumn || !Player.Result(player) ||
        (player != 1 && player != 2) || !Row.Result(row) || !Column.Result(col)) {
      return false;
    }
    if (row < 0 || row > boardMax || col < 0 || col > boardMax) {
      return false;
    }
    move = {static_cast<std::uint8_t>(player), static_cast<std::int8_t>(row),
            static_cast<std::int8_t>(col)};
    return true;
  }

private:
  enum class Part : std::uint8_t { Start, Comment, Player, Row, Column };
  Part At = Part::Start;
  bool HasRow = false;
  bool HasColumn = false;
  record::IntegerScanner Player;
  record::IntegerScanner Row;
  record::IntegerScanner Column;
};
} // namespace

// Any allocation that fails ends the save with a message; the writer's destructor has
// dropped the new content by then.
bool TGameEngine::SavePosition(const std::string& fileName) try {
  // 1. A new file beside the target; the target itself is replaced only at the end.
  record::SafeFileWriter file;
  if (!file.Open(fileName)) {
    Host.ShowMessage(txt::Tr(txt::CannotCreate));
    return false;
  }
  const std::string volume = file.TargetPath();

  std::vector<std::string> lines = {MagicLine};
  if (Kind().RowLengthInFile) {
    lines.push_back("Lines=" + std::to_string(LineLength));
  }
  lines.push_back("BoardSize=" + std::to_string(BoardMax));
  // A line break inside a name would end the comment early and spoil the file.
  std::string names = "#" + UserInfo.PlayerName[1] + " - " + UserInfo.PlayerName[2];
  std::replace(names.begin(), names.end(), '\r', ' ');
  std::replace(names.begin(), names.end(), '\n', ' ');
  lines.push_back(record::Utf8ToCp1251(names));
  // Only the moves on the board: a redo tail is not saved.
  const int width = BoardMax + 1;
  for (int i = 0; i < MovesPlayed; ++i) {
    const MoveRecord& move = Moves[i];
    lines.push_back(std::to_string(move.Player) + ":" + std::to_string(move.Index / width) + "," +
                    std::to_string(move.Index % width));
  }

  // 2. Each line goes out only when the volume has room for it and its line end; a
  // file written in place needs room for all of them before the first.
  const auto roomFor = [&](std::uint64_t bytes) {
    const auto space = Host.FreeSpace(volume);
    if (!space || *space < bytes) {
      file.Abandon();
      ReportDiskFull();
      return false;
    }
    return true;
  };
  if (file.InPlace()) {
    std::uint64_t total = 0;
    for (const std::string& line : lines) {
      total += line.size() + 2;
    }
    if (!roomFor(total)) {
      return false;
    }
  }
  for (const std::string& line : lines) {
    if (!file.InPlace() && !roomFor(line.size() + 2)) {
      return false;
    }
    if (!file.WriteLine(line)) {
      file.Abandon();
      Host.ShowMessage(txt::Tr(txt::WriteError));
      return false;
    }
  }

  // 3. Flushed to disk, then put in the target's place.
  if (!file.Commit()) {
    Host.ShowMessage(txt::Tr(txt::WriteError));
    return false;
  }
  return true;
} catch (const std::bad_alloc&) {
  Host.ShowMessage(txt::Tr(txt::OutOfMemory));
  return false;
}

void TGameEngine::ReportDiskFull() {
  Host.ShowMessage(txt::Tr(txt::DiskFull));
}

bool TGameEngine::WholeOrNothing(const std::function<void()>& step) {
  // 1. The game as it stands; without the memory for it nothing has changed yet.
  std::optional<TGameState> before;
  try {
    before.emplace(static_cast<const TGameState&>(*this));
  } catch (const std::bad_alloc&) {
    Host.ShowMessage(txt::Tr(txt::OutOfMemory));
    return false;
  }
  // 2. The step; an allocation that fails anywhere in it, in the middle of a move
  // included, or the user's stop puts that game back whole.
  const TLoadEnd end(*this);
  const auto restore = [&] {
    static_assert(std::is_nothrow_move_assignable_v<TGameState>);
    static_cast<TGameState&>(*this) = std::move(*before);
    before.reset();
    RedrawAfterRestore();
  };
  try {
    step();
    return true;
  } catch (const TLoadCancelled&) {
    restore();
    return false;
  } catch (const std::bad_alloc&) {
    restore();
  }
  Host.ShowMessage(txt::Tr(txt::OutOfMemory));
  return false;
}

void TGameEngine::LoadProgress(std::uint64_t done, std::uint64_t total) {
  if (Host && !Host->LoadProgress(done, total)) {
    throw TLoadCancelled{};
  }
}

void TGameEngine::LoadFinished() {
  if (Host) {
    Host->LoadFinished();
  }
}

TGameEngine::TLoadEnd::~TLoadEnd() {
  try {
    Engine.LoadFinished();
  } catch (const std::bad_alloc&) {
    // The menus come back with the next search or load.
  }
}

void TGameEngine::RedrawAfterRestore() noexcept {
  if (!Host) {
    return;
  }
  // The picture is drawn anew from the moves; should that run out of memory too, the
  // game stays whole and only the picture lags behind.
  try {
    TGameState kept(*this);
    try {
      SetLevelCaption();
      RedrawByReplay();
      Host->SetBackEnabled(MovesPlayed > 0);
      Host->SetShowEnabled(MovesPlayed > 0);
      Host->SetForwardEnabled(MovesPlayed < MovesRecorded);
      Host->RefreshBoard();
    } catch (const std::bad_alloc&) {
      static_cast<TGameState&>(*this) = std::move(kept);
    }
  } catch (const std::bad_alloc&) {
  }
}

void TGameEngine::LoadPosition(const std::string& fileName) {
  WholeOrNothing([&] {
    const int fd = record::OpenForReading(fileName);
    if (fd < 0) {
      Host.ShowMessage(txt::Tr(txt::CannotOpen));
      return;
    }
    LineReader file(fd);
    file.Progress = [this](std::uint64_t done, std::uint64_t total) { LoadProgress(done, total); };
    LoadPositionFrom(file, fileName);
  });
}

void TGameEngine::LoadPositionData(const std::string& data, const std::string& fileName) {
  LineReader file{std::string_view(data)};
  LoadPositionFrom(file, fileName);
}

// An allocation that fails is thrown on to the caller, who puts the game back
// (WholeOrNothing): a bad line keeps the moves before it, a lack of memory none.
void TGameEngine::LoadPositionFrom(LineReader& file, const std::string& fileName) {
  // A read error ends the load wherever it happens; so does a bad header line.
  const auto readFailed = [&] {
    if (file.Failed()) {
      Host.ShowMessage(txt::Tr(txt::ReadError));
      return true;
    }
    return false;
  };
  const auto atEnd = [&] { return file.AtEnd(); };

  // 1. The magic and a version of digits with at most one full stop; more must follow.
  // An empty file reads as an empty line.
  MagicScanner magic;
  file.ReadLine(magic);
  if (readFailed()) {
    return;
  }
  const bool endsAfterMagic = atEnd();
  if (readFailed()) {
    return;
  }
  if (!magic.Valid() || endsAfterMagic) {
    Host.ShowMessage(txt::Tr(txt::BadLine1));
    return;
  }

  // 2. The kind from the name; five-in-a-row files name their line length next. The
  // settings are only taken over once the whole header has been read, so that a bad
  // header leaves the game as it was.
  const std::uint8_t kind = NamesDotsFile(fileName) ? KindDots : KindLines;
  std::int8_t minBoardMax = KindRow(kind).LeastBoardMax;
  std::int8_t lineLength = LineLength;
  if (KindRow(kind).RowLengthInFile) {
    SettingScanner lines("Lines");
    file.ReadLine(lines);
    if (readFailed()) {
      return;
    }
    const bool endsAfterLines = atEnd();
    if (readFailed()) {
      return;
    }
    if (!lines.Split() || endsAfterLines) {
      Host.ShowMessage(txt::Tr(txt::BadLine2));
      return;
    }
    std::int32_t length = 0;
    if (!lines.Integer(length) || length < 3 || length > 6) {
      Host.ShowMessage(txt::Tr(txt::BadLineLength));
      return;
    }
    lineLength = static_cast<std::int8_t>(length);
    minBoardMax = static_cast<std::int8_t>(length - 1);
  }

  // 3. The board size; the line is there, as the lines before it were tested for more.
  SettingScanner boardSize("BoardSize");
  file.ReadLine(boardSize);
  if (readFailed()) {
    return;
  }
  if (!boardSize.Split()) {
    Host.ShowMessage(txt::Tr(txt::BadLine2));
    return;
  }
  std::int32_t size = 0;
  if (!boardSize.Integer(size) || size < minBoardMax || size > LargestBoardMax) {
    Host.ShowMessage(txt::Tr(txt::BadBoardSize));
    return;
  }

  // 4. The header holds: its settings, then a new empty board. Five-in-a-row scores run
  // on from game to game of that kind.
  if (!KindRow(kind).CompletesRows || GameKind != kind) {
    UserInfo.Score[1] = 0;
    UserInfo.Score[2] = 0;
  }
  GameKind = kind;
  MinBoardMax = minBoardMax;
  LineLength = lineLength;
  FreeBoard();
  CreateBoard(static_cast<std::uint8_t>(size));

  // 5. The moves, each for whichever player it names; a bad line keeps those before it.
  // The replay drew the turn line in edit mode; once it is over the bar tells the truth.
  {
    const EditModeGuard edit(EditMode);
    LoadOk = true;
    while (LoadOk && !atEnd() && !file.Failed()) {
      file.SkipEmptyLines();
      if (!atEnd()) {
        ReadMoveLine(file);
      }
    }
  }
  ShowScore();
  ShowTurn();
  if (readFailed()) {
    return;
  }
  if (!LoadOk) {
    Host.ShowMessage(txt::Format(txt::BadLine, {std::to_string(file.LineNumber())}));
  }
}

void TGameEngine::ReadMoveLine(LineReader& file) {
  MoveScanner scanner;
  if (!file.ReadLine(scanner) || scanner.Skipped()) {
    return;
  }
  MoveLine move;
  if (!scanner.Valid(BoardMax, move) || Board[CellIndex(move.Row, move.Col)] != 0) {
    LoadOk = false;
    return;
  }
  MakeMove(move.Row, move.Col, PlayerButton[move.Player]);
}
