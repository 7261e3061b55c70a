#pragma once
// The bytes of a record as they come, a buffer at a time, with the line and column of
// the next one: the readers look at each byte once and keep only what the game needs,
// so a record of any size is read in the memory of one buffer and in time linear in it.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>

namespace exchange {

class RecordInput {
public:
  // Fills a buffer with up to the given number of bytes; returns how many, 0 at the
  // end, -1 when the reading failed (or was called off).
  using Source = std::function<std::ptrdiff_t(char*, std::size_t)>;
  // Gives a source that starts at the first byte, each time it is called: a reader that
  // needs a second look (the place of a bracket never closed) starts over.
  using Opener = std::function<Source()>;

  explicit RecordInput(Source source) : More(std::move(source)) {}
  RecordInput(const RecordInput&) = delete;
  RecordInput& operator=(const RecordInput&) = delete;

  // The next byte, or -1 at the end and after a failed read.
  int Peek() {
    if (Pos == Size && !Fill()) {
      return -1;
    }
    return static_cast<unsigned char>(Buffer[Pos]);
  }
  // Takes the next byte; -1 as Peek.
  int Get() {
    const int byte = Peek();
    if (byte >= 0) {
      ++Pos;
      Step(static_cast<unsigned char>(byte));
    }
    return byte;
  }
  bool AtEnd() { return Peek() < 0; }
  // The bytes up to the next stop byte, or to the end of the buffer, taken at once and
  // the stop byte with them when found; false at the end. For readers that name no
  // places: Line() and Column() are left behind.
  bool TakeUntil(char stop, std::string_view& piece, bool& found) {
    if (Pos == Size && !Fill()) {
      return false;
    }
    const char* begin = Buffer.data() + Pos;
    const void* at = std::memchr(begin, stop, Size - Pos);
    const std::size_t length =
        at != nullptr ? static_cast<std::size_t>(static_cast<const char*>(at) - begin) : Size - Pos;
    piece = std::string_view(begin, length);
    found = at != nullptr;
    Pos += length + (found ? 1 : 0);
    return true;
  }
  bool Failed() const { return Error; }
  // The place of the next byte: lines end at CR LF, LF and a lone CR; columns count
  // the characters of UTF-8, both from 1.
  std::int64_t Line() const { return LineNumber; }
  std::int64_t Column() const { return ColumnNumber; }

private:
  bool Fill() {
    if (Error || Ended) {
      return false;
    }
    const std::ptrdiff_t got = More(Buffer.data(), Buffer.size());
    if (got <= 0) {
      Error = got < 0;
      Ended = true;
      return false;
    }
    Pos = 0;
    Size = static_cast<std::size_t>(got);
    return true;
  }
  void Step(unsigned char byte) {
    if (byte == '\r' || (byte == '\n' && !AfterCr)) {
      ++LineNumber;
      ColumnNumber = 1;
    } else if (byte != '\n' && (byte & 0xC0) != 0x80) {
      ++ColumnNumber;
    }
    AfterCr = byte == '\r';
  }

  Source More;
  std::array<char, 65536> Buffer{};
  std::size_t Pos = 0;
  std::size_t Size = 0;
  bool Error = false;
  bool Ended = false;
  bool AfterCr = false;
  std::int64_t LineNumber = 1;
  std::int64_t ColumnNumber = 1;
};

// A source over bytes held in memory.
inline RecordInput::Source MemorySource(std::string_view text) {
  return [text, at = std::size_t{0}](char* buffer, std::size_t size) mutable -> std::ptrdiff_t {
    const std::size_t n = std::min(size, text.size() - at);
    std::copy_n(text.data() + at, n, buffer);
    at += n;
    return static_cast<std::ptrdiff_t>(n);
  };
}

} // namespace exchange
