// The bridge between records and the game: a record becomes its position file, a game
// on the board becomes a record, and the window's load and save go through here.

#include "exchange/exchange.h"
#include "exchange/text_decoding.h"
#include "text/Texts.h"

#include "game/GameEngine.h"
#include "record/cp1251.h"
#include "record/line_reader.h"
#include "record/text_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>

namespace exchange {

namespace {

std::string Extension(const std::string& fileName) {
  const std::size_t dot = fileName.find_last_of("./");
  if (dot == std::string::npos || fileName[dot] != '.') {
    return {};
  }
  std::string extension = fileName.substr(dot + 1);
  for (char& ch : extension) {
    if (ch >= 'A' && ch <= 'Z') {
      ch = static_cast<char>(ch - 'A' + 'a');
    }
  }
  return extension;
}

// The name the loader is given: only its extension counts, and it tells the kind.
const char* KindName(const GameRecord& record) {
  return record.Kind == RecordDots ? "record.gvl" : "record.krn";
}

} // namespace

FileFormat FormatOfName(const std::string& fileName) {
  const std::string extension = Extension(fileName);
  if (extension == "gvl") {
    return FileFormat::DotsPosition;
  }
  if (extension == "krn") {
    return FileFormat::LinesPosition;
  }
  if (extension == "sgf") {
    return FileFormat::Sgf;
  }
  if (extension == "psq") {
    return FileFormat::Psq;
  }
  return FileFormat::Unknown;
}

bool IsRecordName(const std::string& fileName) {
  const FileFormat format = FormatOfName(fileName);
  return format == FileFormat::Sgf || format == FileFormat::Psq;
}

bool CheckRecord(const GameRecord& record, std::string& error) {
  // A game of its own with no window: it draws and shows nothing, and the real game
  // stays as it is until the record is known to load whole.
  TGameEngine trial;
  trial.MapDelta = 1;
  trial.DotValue = 128;
  trial.CellValue = 1;
  trial.LoadPositionData(PositionFileText(record), KindName(record));
  // The loader plays every listed dot through the rules and stops at the first on a
  // taken cell; the header it reads is ours, so that is its only way to fail.
  if (trial.MovesPlayed == record.Moves.size()) {
    return true;
  }
  // What is left is a dot inside a surrounded area.
  const std::uint32_t place = record.Moves[trial.MovesPlayed].Place;
  error = txt::Format(txt::RecordError, {record.FormatName}) +
          (place < record.Places.size()
               ? record.Places[place]
               : txt::Format(txt::RecordMove, {std::to_string(trial.MovesPlayed + 1)})) +
          ": " + txt::Tr(txt::RecordTaken);
  return false;
}

// A record is read as it comes, so its size costs no memory; an allocation that fails
// all the same (a game of the largest board on almost no memory) is refused with a
// message like any other.
bool ReadRecordFile(const std::string& fileName, GameRecord& record, std::string& error,
                    const ReadProgress& progress) try {
  const int fd = record::OpenForReading(fileName);
  if (fd < 0) {
    error = txt::Tr(txt::CannotOpen);
    return false;
  }
  struct Closer {
    int Fd;
    ~Closer() { ::close(Fd); }
  } const closer{fd};
  // No further than the size at open, so that a file that grows while it is read still
  // ends; one that gives no size (as the files of /proc) is read for one buffer.
  struct stat info {};
  const std::uint64_t size = fstat(fd, &info) == 0 && info.st_size > 0
                                 ? static_cast<std::uint64_t>(info.st_size)
                                 : std::uint64_t{65536};
  const RecordInput::Opener open = [&]() -> RecordInput::Source {
    if (lseek(fd, 0, SEEK_SET) != 0) {
      return [](char*, std::size_t) -> std::ptrdiff_t { return -1; };
    }
    return [&, done = std::uint64_t{0}](char* buffer, std::size_t want) mutable -> std::ptrdiff_t {
      if (done >= size) {
        return 0;
      }
      for (;;) {
        const ssize_t got = ::read(
            fd, buffer, static_cast<std::size_t>(std::min<std::uint64_t>(want, size - done)));
        if (got < 0 && errno == EINTR) {
          continue;
        }
        if (got < 0) {
          return -1;
        }
        done += static_cast<std::uint64_t>(got);
        if (progress) {
          progress(done, size);
        }
        return got;
      }
    };
  };
  const bool read = FormatOfName(fileName) == FileFormat::Psq ? ReadPsqFrom(open, record, error)
                                                              : ReadSgfFrom(open, record, error);
  return read && CheckRecord(record, error);
} catch (const std::bad_alloc&) {
  record = GameRecord{};
  error = txt::Tr(txt::OutOfMemory);
  return false;
}

std::string PositionFileText(const GameRecord& record) {
  std::string text = "!Gorvel v0.1\r\n";
  if (record.Kind == RecordLines) {
    text += "Lines=" + std::to_string(record.LineLength) + "\r\n";
  }
  text += "BoardSize=" + std::to_string(record.Lines - 1) + "\r\n";
  // File content, the same in every language.
  const std::string first = record.HasNames ? record.Names[0] : txt::PlayerOne.Source;
  const std::string second = record.HasNames ? record.Names[1] : txt::PlayerTwo.Source;
  std::string names = "#" + first + " - " + second;
  std::replace(names.begin(), names.end(), '\r', ' ');
  std::replace(names.begin(), names.end(), '\n', ' ');
  text += record::Utf8ToCp1251(names) + "\r\n";
  for (const RecordMove& move : record.Moves) {
    text += std::to_string(move.Player) + ":" + std::to_string(move.Row) + "," +
            std::to_string(move.Col) + "\r\n";
  }
  return text;
}

GameRecord RecordOf(const TGameEngine& game) {
  GameRecord record;
  switch (game.GameKind) {
  case KindDots:
    record.Kind = RecordDots;
    break;
  default:
    StopOnUnknownKind(game.GameKind);
    [[fallthrough]];
  case KindLines:
    record.Kind = RecordLines;
    break;
  }
  record.Lines = game.BoardMax + 1;
  record.LineLength = game.LineLength;
  record.HasNames = true;
  record.Names = {game.UserInfo.PlayerName[1], game.UserInfo.PlayerName[2]};
  const int width = game.BoardMax + 1;
  for (int i = 0; i < game.MovesPlayed; ++i) {
    const MoveRecord& move = game.Moves[static_cast<std::size_t>(i)];
    record.Moves.push_back({move.Player, move.Index / width, move.Index % width, {}});
  }
  return record;
}

namespace {

// Keeps the first Limit bytes of a line: the lines before the names are only looked at
// for their start, so a huge one costs no memory.
class LineStart : public TGameEngine::LineReader::Sink {
public:
  explicit LineStart(std::size_t limit) : Limit(limit) {}
  void Take(std::string_view piece) override {
    Line.append(piece.substr(0, Limit - std::min(Limit, Line.size())));
  }
  std::string Line;
  std::size_t Limit;
};

// The names of the comment "#first - second", split at the first " - " and each kept up
// to the length of a name, as the line goes by.
class NamesLine : public TGameEngine::LineReader::Sink {
public:
  void Take(std::string_view piece) override {
    std::size_t i = 0;
    if (At == Part::Start && !piece.empty()) {
      At = piece[0] == '#' ? Part::First : Part::None;
      i = 1;
    }
    if (At == Part::None) {
      return;
    }
    for (; i < piece.size() && At == Part::First; ++i) {
      const char ch = piece[i];
      if (Names[0].size() < exchange::NameLimit + 2) {
        Names[0] += ch;
      }
      ++FirstLength;
      if (ch == ' ' && Before[1] == '-' && Before[0] == ' ' && FirstLength >= 3) {
        Names[0].resize(std::min<std::uint64_t>(FirstLength - 3, exchange::NameLimit));
        At = Part::Second;
      }
      Before[0] = Before[1];
      Before[1] = ch;
    }
    if (At == Part::Second && i < piece.size()) {
      const std::size_t room = exchange::NameLimit - std::min(exchange::NameLimit, Names[1].size());
      Names[1].append(piece.substr(i, room));
    }
  }
  bool Found() const { return At == Part::Second; }
  std::array<std::string, 2> Names;

private:
  enum class Part : std::uint8_t { Start, None, First, Second };
  Part At = Part::Start;
  // The two characters before the current one, of the first name's part.
  char Before[2] = {'\0', '\0'};
  std::uint64_t FirstLength = 0;
};

} // namespace

bool ReadPositionNames(const std::string& fileName, std::array<std::string, 2>& names) {
  const int fd = record::OpenForReading(fileName);
  if (fd < 0) {
    return false;
  }
  TGameEngine::LineReader file(fd);
  // The comment after the board-size line; the split is at the first " - ", so that
  // the line comes back the same whatever the names hold.
  for (;;) {
    LineStart start(10);
    if (!file.ReadLine(start) || file.Failed()) {
      return false;
    }
    if (start.Line.rfind("BoardSize=", 0) == 0) {
      break;
    }
  }
  NamesLine line;
  if (!file.ReadLine(line) || file.Failed() || !line.Found()) {
    return false;
  }
  names = {record::Cp1251ToUtf8(line.Names[0]), record::Cp1251ToUtf8(line.Names[1])};
  return true;
}

bool LoadRecord(TGameEngine& game, const GameRecord& record) {
  return game.WholeOrNothing(
      [&] { game.LoadPositionData(PositionFileText(record), KindName(record)); });
}

void LoadRecordFile(TGameEngine& game, const std::string& fileName) {
  const TGameEngine::TLoadEnd end(game);
  try {
    GameRecord record;
    std::string error;
    // The long part, the reading, comes before the game is touched: called off there,
    // the game is as it was.
    if (!ReadRecordFile(fileName, record, error, [&](std::uint64_t done, std::uint64_t total) {
          game.LoadProgress(done, total);
        })) {
      game.Host.ShowMessage(error);
      return;
    }
    if (!LoadRecord(game, record)) {
      return;
    }
    for (const std::string& note : record.Notes) {
      game.Host.ShowMessage(note);
    }
  } catch (const TGameEngine::TLoadCancelled&) {
  } catch (const std::bad_alloc&) {
    // Only the reading got this far: the game is untouched.
    game.Host.ShowMessage(txt::Tr(txt::OutOfMemory));
  }
}

bool SaveLinesFile(TGameEngine& game, const std::string& fileName,
                   const std::vector<std::string>& lines) {
  record::SafeFileWriter file;
  if (!file.Open(fileName)) {
    game.Host.ShowMessage(txt::Tr(txt::CannotCreate));
    return false;
  }
  // The whole file must fit, as each line of a position file must.
  std::uint64_t size = 0;
  for (const std::string& line : lines) {
    size += line.size() + 2;
  }
  const auto space = game.Host.FreeSpace(file.TargetPath());
  if (!space || *space < size) {
    file.Abandon();
    game.Host.ShowMessage(txt::Tr(txt::DiskFull));
    return false;
  }
  for (const std::string& line : lines) {
    if (!file.WriteLine(line)) {
      file.Abandon();
      game.Host.ShowMessage(txt::Tr(txt::WriteError));
      return false;
    }
  }
  if (!file.Commit()) {
    game.Host.ShowMessage(txt::Tr(txt::WriteError));
    return false;
  }
  return true;
}

// The record is built whole in memory: an allocation that fails ends the save with a
// message, and the file is left as it was.
bool SaveRecordFile(TGameEngine& game, const std::string& fileName) try {
  std::vector<std::string> lines;
  std::string error;
  const GameRecord record = RecordOf(game);
  const bool written = FormatOfName(fileName) == FileFormat::Psq ? WritePsq(record, lines, error)
                                                                 : WriteSgf(record, lines, error);
  if (!written) {
    game.Host.ShowMessage(error);
    return false;
  }
  return SaveLinesFile(game, fileName, lines);
} catch (const std::bad_alloc&) {
  // The writer's temporary file goes with it as it unwinds.
  game.Host.ShowMessage(txt::Tr(txt::OutOfMemory));
  return false;
}

} // namespace exchange
