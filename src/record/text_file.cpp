#include "record/text_file.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace record {

namespace {

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) {
    return ".";
  }
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    if (written == 0) {
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// Syncs a folder so that a rename in it is on disk. The rename itself is atomic, so a
// folder that cannot be synced leaves either the old or the new file, both whole.
void SyncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    fsync(fd);
    close(fd);
  }
}

} // namespace

std::string FullPath(const std::string& fileName) {
  if (fileName.empty() || fileName[0] == '/') {
    return fileName;
  }
  std::vector<char> buffer(PATH_MAX);
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE || buffer.size() > (1u << 20)) {
      return fileName;
    }
    buffer.resize(buffer.size() * 2);
  }
  std::string path(buffer.data());
  if (path.empty() || path.back() != '/') {
    path += '/';
  }
  return path + fileName;
}

bool FileExists(const std::string& fileName) {
  struct stat info {};
  return !fileName.empty() && stat(fileName.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

int OpenForReading(const std::string& fileName) {
  if (fileName.empty()) {
    return -1;
  }
  // Not blocking on open: a named pipe with no writer would hang here otherwise.
  const int fd = open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    return -1;
  }
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return -1;
  }
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

SafeFileWriter::~SafeFileWriter() {
  Abandon();
}

bool SafeFileWriter::Open(const std::string& fileName) {
  Abandon();
  if (fileName.empty() || fileName.back() == '/') {
    return false;
  }
  Target = FullPath(fileName);
  struct stat info {};
  bool exists = lstat(Target.c_str(), &info) == 0;
  if (exists && S_ISLNK(info.st_mode)) {
    // Saving through a link replaces the file it points to and keeps the link.
    if (char* resolved = realpath(Target.c_str(), nullptr)) {
      Target = resolved;
      std::free(resolved);
      exists = stat(Target.c_str(), &info) == 0;
    } else {
      exists = false;
    }
  }
  if (exists && (!S_ISREG(info.st_mode) || access(Target.c_str(), W_OK) != 0)) {
    return false;
  }
  const std::string folder = FolderOf(Target);
  // A name no longer than the file system takes, whatever the length of the target's.
  const std::string stem = "." + BaseNameOf(Target).substr(0, 200) + ".";
  const auto salt = static_cast<unsigned long long>(
      std::chrono::steady_clock::now().time_since_epoch().count() ^ (getpid() * 2654435761ull));
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    const std::string name =
        folder + "/" + stem + std::to_string((salt + attempt * 7919) % 1000000007) + ".tmp";
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd >= 0) {
      Fd = fd;
      Temporary = name;
      if (exists) {
        // The new file keeps the permissions of the one it replaces.
        fchmod(Fd, info.st_mode & 07777);
      }
      return true;
    }
    if (errno != EEXIST) {
      return false;
    }
  }
  return false;
}

bool SafeFileWriter::WriteLine(std::string_view bytes) {
  if (Fd < 0) {
    return false;
  }
  std::string line;
  line.reserve(bytes.size() + 2);
  line.append(bytes);
  line += "\r\n";
  return WriteAll(Fd, line.data(), line.size());
}

bool SafeFileWriter::Commit() {
  if (Fd < 0) {
    return false;
  }
  int syncResult = 0;
  do {
    syncResult = fsync(Fd);
  } while (syncResult != 0 && errno == EINTR);
  const bool synced = syncResult == 0;
  // close() can report a deferred write error (network file systems do).
  const bool closed = close(Fd) == 0;
  Fd = -1;
  if (!synced || !closed || rename(Temporary.c_str(), Target.c_str()) != 0) {
    Abandon();
    return false;
  }
  Temporary.clear();
  SyncFolder(FolderOf(Target));
  return true;
}

void SafeFileWriter::Abandon() {
  if (Fd >= 0) {
    close(Fd);
    Fd = -1;
  }
  if (!Temporary.empty()) {
    unlink(Temporary.c_str());
    Temporary.clear();
  }
}

} // namespace record
