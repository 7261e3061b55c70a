#pragma once
// Standard output written straight to its descriptor, with the first failure kept: a
// full disk, a file-size limit or a reader that has gone must end the program with a
// message and a failed status, not with output silently lost or cut.

#include <array>
#include <streambuf>

namespace cli {

class CheckedOutput final : public std::streambuf {
public:
  explicit CheckedOutput(int fd);
  CheckedOutput(const CheckedOutput&) = delete;
  CheckedOutput& operator=(const CheckedOutput&) = delete;
  ~CheckedOutput() override;

  // Writes out what is held; false once any write has failed.
  bool Flush();
  // The errno of the first failed write, 0 while none has failed.
  int Error() const { return FirstError; }

protected:
  int_type overflow(int_type ch) override;
  int sync() override;

private:
  int Fd;
  int FirstError = 0;
  // Fixed room, so that printing needs no memory of its own.
  std::array<char, 8192> Buffer{};
};

} // namespace cli
