#pragma once
// Reading a position file line by line. A line ends at LF and one CR before it is
// dropped, so files with CR LF and with bare LF endings read alike; the line end after
// the last line starts no further line. Bytes are kept as they are: one byte is one
// character of the file's code page.

#include "game/GameEngine.h"

#include <string>
#include <string_view>

class TGameEngine::LineReader {
public:
  // Reads an open file, which it closes.
  explicit LineReader(int fd);
  // Reads bytes held in memory.
  explicit LineReader(std::string_view data);
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;
  ~LineReader();

  // The next line; false when no line is left or a read failed.
  bool ReadLine(std::string& line);
  // True when no further line can be read (also after a read error).
  bool AtEnd();
  bool Failed() const { return Error; }
  // The number of the line read last, the first line being 1.
  int LineNumber() const { return Lines; }

private:
  // Appends more bytes of the file; false at its end or on a read error. Bytes before
  // Pos are dropped first, so positions into the buffer shift by the old Pos.
  bool Fill();

  int Fd = -1;
  std::string Buffer;
  std::size_t Pos = 0;
  bool Error = false;
  int Lines = 0;
};
