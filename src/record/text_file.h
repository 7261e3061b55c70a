#pragma once
// Files of lines on disk: the safe writer that never leaves a half-written file in
// place of a good one, and the small file tests the position files need.

#include <string>
#include <string_view>

namespace record {

// The absolute form of a file name, without resolving links.
std::string FullPath(const std::string& fileName);

// True when the name is an existing file: a folder does not count.
bool FileExists(const std::string& fileName);

// Opens an existing regular file for reading; -1 when that fails. Anything else (a
// folder, a pipe, a device) is refused rather than read, so that loading cannot block
// or read without end.
int OpenForReading(const std::string& fileName);

// Writes the lines of a new file beside the target and puts it in the target's place
// only when every line has reached the disk: a failure at any step leaves an existing
// target as it was, and no temporary file behind.
class SafeFileWriter {
public:
  SafeFileWriter() = default;
  SafeFileWriter(const SafeFileWriter&) = delete;
  SafeFileWriter& operator=(const SafeFileWriter&) = delete;
  ~SafeFileWriter();

  // False when the target cannot be written: it is a folder or another non-file, it
  // exists without write permission, or its folder does not take a new file.
  bool Open(const std::string& fileName);
  // The full path of the file being replaced (a link's target when it is one).
  const std::string& TargetPath() const { return Target; }
  // Writes the bytes and CR LF; false on a write error.
  bool WriteLine(std::string_view bytes);
  // Flushes, replaces the target and returns true; on false nothing was replaced.
  bool Commit();
  // Drops the temporary file; the target stays as it was.
  void Abandon();

private:
  int Fd = -1;
  std::string Target;
  std::string Temporary;
};

} // namespace record
