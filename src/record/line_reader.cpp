#include "record/line_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr std::size_t ChunkSize = 64 * 1024;

class Collector : public TGameEngine::LineReader::Sink {
public:
  explicit Collector(std::string& line) : Line(line) {}
  void Take(std::string_view piece) override { Line.append(piece); }

private:
  std::string& Line;
};
} // namespace

TGameEngine::LineReader::LineReader(int fd) : Fd(fd) {
  struct stat info {};
  if (fstat(fd, &info) == 0 && info.st_size > 0) {
    Left = static_cast<std::uint64_t>(info.st_size);
    Total = Left;
  } else {
    Probe = true;
  }
  More = [this](char* buffer, std::size_t size) { return ReadFile(buffer, size); };
}

TGameEngine::LineReader::LineReader(std::string_view data) : Memory(data) {}

TGameEngine::LineReader::LineReader(Source source) : More(std::move(source)) {}

TGameEngine::LineReader::~LineReader() {
  if (Fd >= 0) {
    close(Fd);
  }
}

std::ptrdiff_t TGameEngine::LineReader::ReadFile(char* buffer, std::size_t size) {
  if (Probe) {
    // The file said it was empty, as the files of /proc do whatever they hold: one
    // byte is still read to learn whether reading fails, and not used.
    Probe = false;
    char probe = 0;
    ssize_t got = 0;
    do {
      got = read(Fd, &probe, 1);
    } while (got < 0 && errno == EINTR);
    return got < 0 ? -1 : 0;
  }
  // Nothing past the size the file had when it was opened is read.
  const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(size, Left));
  ssize_t got = 0;
  do {
    got = read(Fd, buffer, want);
  } while (got < 0 && errno == EINTR);
  if (got > 0) {
    Left -= static_cast<std::uint64_t>(got);
    if (Progress) {
      Progress(Total - Left, Total);
    }
  }
  return got;
}

bool TGameEngine::LineReader::Fill() {
  if (Error) {
    return false;
  }
  if (!More) {
    // Memory is handed out once, as one piece.
    if (Memory.empty()) {
      return false;
    }
    Data = Memory.data();
    Size = Memory.size();
    Pos = 0;
    Memory = {};
    return true;
  }
  Chunk.resize(ChunkSize);
  const std::ptrdiff_t got = More(Chunk.data(), Chunk.size());
  Pos = 0;
  Size = 0;
  if (got < 0) {
    Error = true;
  }
  if (got <= 0) {
    // Nothing more will come: the source is done with.
    More = nullptr;
    if (Fd >= 0) {
      close(Fd);
      Fd = -1;
    }
    Chunk = {};
    return false;
  }
  Data = Chunk.data();
  Size = static_cast<std::size_t>(got);
  return true;
}

bool TGameEngine::LineReader::ReadLine(Sink& sink) {
  if (Pos == Size && !Fill()) {
    return false;
  }
  // A CR at the end of a piece may be the one before the line end: held back until
  // the next byte shows.
  bool heldCr = false;
  for (;;) {
    if (Pos == Size && !Fill()) {
      break;
    }
    const char* start = Data + Pos;
    const std::size_t left = Size - Pos;
    const auto* lf = static_cast<const char*>(std::memchr(start, '\n', left));
    const std::size_t length = lf != nullptr ? static_cast<std::size_t>(lf - start) : left;
    if (heldCr && length > 0) {
      sink.Take("\r");
    }
    heldCr = false;
    std::size_t keep = length;
    if (keep > 0 && start[keep - 1] == '\r') {
      --keep;
      heldCr = lf == nullptr;
    }
    if (keep > 0) {
      sink.Take(std::string_view(start, keep));
    }
    if (lf != nullptr) {
      Pos += length + 1;
      break;
    }
    Pos = Size;
  }
  if (Error) {
    return false;
  }
  ++Lines;
  return true;
}

bool TGameEngine::LineReader::ReadLine(std::string& line) {
  line.clear();
  Collector collector(line);
  return ReadLine(collector);
}

void TGameEngine::LineReader::SkipEmptyLines() {
  constexpr std::uint64_t LineFeeds = 0x0A0A0A0A0A0A0A0Aull;
  while (Pos < Size || Fill()) {
    while (Size - Pos >= 8) {
      std::uint64_t word = 0;
      std::memcpy(&word, Data + Pos, 8);
      if (word != LineFeeds) {
        break;
      }
      Pos += 8;
      Lines += 8;
    }
    while (Pos < Size && Data[Pos] == '\n') {
      ++Pos;
      ++Lines;
    }
    // A CR LF pair split between two pieces is left to ReadLine().
    while (Size - Pos >= 2 && Data[Pos] == '\r' && Data[Pos + 1] == '\n') {
      Pos += 2;
      ++Lines;
    }
    if (Pos < Size && Data[Pos] != '\n') {
      return;
    }
  }
}

bool TGameEngine::LineReader::AtEnd() {
  return Pos == Size && !Fill();
}
