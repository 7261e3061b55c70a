#include "record/line_reader.h"

#include <cerrno>
#include <unistd.h>

namespace {
constexpr std::size_t ChunkSize = 64 * 1024;
} // namespace

TGameEngine::LineReader::LineReader(int fd) : Fd(fd) {}

TGameEngine::LineReader::LineReader(std::string_view data) : Buffer(data) {}

TGameEngine::LineReader::~LineReader() {
  if (Fd >= 0) {
    close(Fd);
  }
}

bool TGameEngine::LineReader::Fill() {
  if (Fd < 0 || Error) {
    return false;
  }
  Buffer.erase(0, Pos);
  Pos = 0;
  const std::size_t old = Buffer.size();
  Buffer.resize(old + ChunkSize);
  ssize_t got = 0;
  do {
    got = read(Fd, Buffer.data() + old, ChunkSize);
  } while (got < 0 && errno == EINTR);
  Buffer.resize(old + (got > 0 ? static_cast<std::size_t>(got) : 0));
  if (got < 0) {
    Error = true;
  }
  if (got <= 0) {
    // Nothing more will come: the descriptor is done with.
    close(Fd);
    Fd = -1;
    return false;
  }
  return true;
}

bool TGameEngine::LineReader::ReadLine(std::string& line) {
  std::size_t scanned = 0; // bytes after Pos already known to hold no LF
  std::size_t end = std::string::npos;
  for (;;) {
    end = Buffer.find('\n', Pos + scanned);
    if (end != std::string::npos) {
      break;
    }
    scanned = Buffer.size() - Pos;
    if (!Fill()) {
      break;
    }
  }
  if (Error) {
    return false;
  }
  if (end == std::string::npos) {
    if (Pos == Buffer.size()) {
      return false;
    }
    end = Buffer.size();
  }
  line.assign(Buffer, Pos, end - Pos);
  Pos = end == Buffer.size() ? end : end + 1;
  if (!line.empty() && line.back() == '\r') {
    line.pop_back();
  }
  ++Lines;
  return true;
}

bool TGameEngine::LineReader::AtEnd() {
  if (Pos < Buffer.size()) {
    return false;
  }
  return !Fill();
}
