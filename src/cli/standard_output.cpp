#include "cli/standard_output.h"

#include <cerrno>
#include <unistd.h>

namespace cli {

CheckedOutput::CheckedOutput(int fd) : Fd(fd) {
  setp(Buffer.data(), Buffer.data() + Buffer.size());
}

CheckedOutput::~CheckedOutput() {
  Flush();
}

bool CheckedOutput::Flush() {
  const char* next = pbase();
  const char* const end = pptr();
  // After a failure the rest is dropped: the status already says the output is lost.
  while (next < end && FirstError == 0) {
    const ssize_t written = ::write(Fd, next, static_cast<std::size_t>(end - next));
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      FirstError = written < 0 ? errno : EIO;
      break;
    }
    next += written;
  }
  setp(Buffer.data(), Buffer.data() + Buffer.size());
  return FirstError == 0;
}

CheckedOutput::int_type CheckedOutput::overflow(int_type ch) {
  Flush();
  if (!traits_type::eq_int_type(ch, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(ch);
    pbump(1);
  }
  // The stream carries on as if all were well; the failure is told once, at the end.
  return traits_type::not_eof(ch);
}

int CheckedOutput::sync() {
  Flush();
  return 0;
}

} // namespace cli
