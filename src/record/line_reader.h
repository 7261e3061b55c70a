#pragma once
// Reading a position file line by line. A line ends at LF and one CR before it is
// dropped, so files with CR LF and with bare LF endings read alike; the line end after
// the last line starts no further line. Bytes are kept as they are: one byte is one
// character of the file's code page.
//
// A line can be taken whole, or handed piece by piece to a sink that reads it as it
// goes; the second needs no more memory than one buffer, however long the line.

#include "game/GameEngine.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TGameEngine::LineReader {
public:
  // Receives the bytes of one line, without its line end, in one or more pieces.
  class Sink {
  public:
    virtual void Take(std::string_view piece) = 0;

  protected:
    ~Sink() = default;
  };
  // Fills a buffer with up to the given number of bytes; returns how many, 0 at the
  // end, -1 on a read error.
  using Source = std::function<std::ptrdiff_t(char*, std::size_t)>;

  // Reads an open file, which it closes, up to the size the file had at this moment: a
  // file that grows while it is read still ends.
  explicit LineReader(int fd);
  // Reads bytes held in memory.
  explicit LineReader(std::string_view data);
  // Reads what a source produces.
  explicit LineReader(Source source);
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;
  ~LineReader();

  // The next line, handed to the sink; false when no line is left or a read failed.
  bool ReadLine(Sink& sink);
  // The next line whole; false when no line is left or a read failed.
  bool ReadLine(std::string& line);
  // Passes over the empty lines ahead, counting them, many bytes at a time: a file of
  // millions of blank lines reads fast.
  void SkipEmptyLines();
  // True when no further line can be read (also after a read error).
  bool AtEnd();
  bool Failed() const { return Error; }
  // The number of the line read last, the first line being 1.
  std::int64_t LineNumber() const { return Lines; }
  // Told the bytes of the file read so far and its size after each read of a file; it
  // may throw to end the reading.
  std::function<void(std::uint64_t done, std::uint64_t total)> Progress;

private:
  // Replaces the buffer's content with the next bytes; false at the end or on a read
  // error.
  bool Fill();
  std::ptrdiff_t ReadFile(char* buffer, std::size_t size);

  int Fd = -1;
  std::uint64_t Left = 0; // bytes of the file still to be read
  std::uint64_t Total = 0;
  bool Probe = false; // the file gave no size
  Source More;
  std::string_view Memory;
  std::vector<char> Chunk;
  const char* Data = nullptr;
  std::size_t Size = 0;
  std::size_t Pos = 0;
  bool Error = false;
  std::int64_t Lines = 0;
};
