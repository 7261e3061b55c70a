#pragma once
// Files of lines on disk: the safe writer that never leaves a half-written file in
// place of a good one, and the small file tests the position files need.

#include <string>
#include <string_view>
#include <sys/types.h>

namespace record {

// The absolute form of a file name, without resolving links.
std::string FullPath(const std::string& fileName);

// True when the name is an existing file: a folder does not count.
bool FileExists(const std::string& fileName);

// Opens an existing regular file for reading; -1 when that fails. Anything else (a
// folder, a pipe, a device) is refused rather than read, so that loading cannot block
// or read without end.
int OpenForReading(const std::string& fileName);

// Writes the lines of a new file and puts it in the target's place only when every
// line has reached the disk: a failure at any step, or a signal that ends the program,
// leaves an existing target as it was and no temporary file behind.
//
// The new content goes to an unnamed file in the target's folder that is linked in
// only when complete, then renamed over the target; where the file system cannot make
// unnamed files, to a hidden named one that a fatal signal removes. A target whose
// folder takes no new file (or that only its owner may replace, in a sticky folder)
// but which is itself writable is written in place instead (see InPlace()).
class SafeFileWriter {
public:
  SafeFileWriter() = default;
  SafeFileWriter(const SafeFileWriter&) = delete;
  SafeFileWriter& operator=(const SafeFileWriter&) = delete;
  ~SafeFileWriter();

  // False when the target cannot be written: it is a folder or another non-file, a
  // link loop, a name too long for its folder, it exists without write permission, or
  // neither its folder takes a new file nor the file itself can be written.
  bool Open(const std::string& fileName);
  // The full path of the file being written (a link's target when it is one, also
  // when that does not exist yet).
  const std::string& TargetPath() const { return Target; }
  // True when the target is rewritten in place: the lines are kept until Commit()
  // and then written over the old content, so the caller checks the room for all of
  // them before the first.
  bool InPlace() const { return How == Method::InPlace; }
  // Writes the bytes and CR LF; false on a write error.
  bool WriteLine(std::string_view bytes);
  // Flushes, puts the new content in the target's place and returns true; on false
  // nothing was replaced (in place: the old content may be partly overwritten).
  bool Commit();
  // Drops the new content; the target stays as it was.
  void Abandon();

  // Tests: makes Open() use the named temporary file as on a file system without
  // unnamed ones.
  static void UseUnnamedFiles(bool use);

private:
  enum class Method { None, Unnamed, Named, InPlace };

  bool OpenUnnamed(mode_t mode);
  bool OpenNamed(mode_t mode);
  bool LinkUnnamed();

  Method How = Method::None;
  int Fd = -1;
  int FolderFd = -1;
  bool TargetExists = false;
  std::string Target;
  std::string BaseName;
  std::string Temporary; // a name in the folder while one of ours exists there
  std::string Pending;   // the lines written in place at Commit()
};

} // namespace record
