#include "record/text_file.h"

#include "system/termination.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/resource.h>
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

namespace {

std::atomic<bool> UnnamedFiles{true};

// Follows the links of a path as the kernel would on open(), to the file a write
// through it would reach, also when that file does not exist yet (a dangling link).
// False for a loop and for a path no file can be made at.
bool ResolveLinks(std::string& path, bool& exists, struct stat& info) {
  // The kernel gives up after 40 links; so does this.
  for (int hops = 0; hops <= 40; ++hops) {
    if (lstat(path.c_str(), &info) != 0) {
      exists = false;
      // A missing last name is a file to make; a missing folder shows when the folder
      // is opened. Anything else (a loop in a folder, a name too long) is refused.
      return errno == ENOENT;
    }
    if (!S_ISLNK(info.st_mode)) {
      exists = true;
      return true;
    }
    std::string link(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : PATH_MAX) + 1,
                     '\0');
    const ssize_t length = readlink(path.c_str(), link.data(), link.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= link.size()) {
      return false;
    }
    link.resize(static_cast<std::size_t>(length));
    path = link[0] == '/' ? link : FolderOf(path) + "/" + link;
    if (path.back() == '/') {
      return false;
    }
  }
  return false;
}

// Whether the folder takes a new name from this process.
bool FolderTakesNewNames(int folderFd) {
  return faccessat(folderFd, ".", W_OK, AT_EACCESS) == 0;
}

bool MayReplace(int folderFd, const struct stat& target) {
  struct stat folder {};
  if (fstat(folderFd, &folder) != 0) {
    return false;
  }
  // In a sticky folder only the file's or the folder's owner may rename over a file.
  const uid_t me = geteuid();
  return (folder.st_mode & S_ISVTX) == 0 || me == 0 || target.st_uid == me || folder.st_uid == me;
}

} // namespace

void SafeFileWriter::UseUnnamedFiles(bool use) {
  UnnamedFiles = use;
}

SafeFileWriter::~SafeFileWriter() {
  Abandon();
  if (FolderFd >= 0) {
    close(FolderFd);
  }
}

bool SafeFileWriter::Open(const std::string& fileName) {
  Abandon();
  if (FolderFd >= 0) {
    close(FolderFd);
    FolderFd = -1;
  }
  How = Method::None;
  if (fileName.empty() || fileName.back() == '/') {
    return false;
  }
  Target = FullPath(fileName);
  struct stat info {};
  if (!ResolveLinks(Target, TargetExists, info)) {
    return false;
  }
  if (TargetExists && (!S_ISREG(info.st_mode) || access(Target.c_str(), W_OK) != 0)) {
    return false;
  }
  BaseName = BaseNameOf(Target);
  if (BaseName.empty() || BaseName == "." || BaseName == "..") {
    return false;
  }
  FolderFd = open(FolderOf(Target).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (FolderFd < 0) {
    return false;
  }
  const long nameMax = fpathconf(FolderFd, _PC_NAME_MAX);
  if (nameMax > 0 && BaseName.size() > static_cast<std::size_t>(nameMax)) {
    return false;
  }
  // The new file keeps the permissions of the one it replaces, but not its setuid and
  // setgid bits: a saved game is no program.
  const mode_t mode = TargetExists ? (info.st_mode & 07777 & ~mode_t{S_ISUID | S_ISGID}) : 0666;
  if (!FolderTakesNewNames(FolderFd) || (TargetExists && !MayReplace(FolderFd, info))) {
    if (!TargetExists) {
      return false;
    }
    // The folder will not take the new file, but the old one may be written: that
    // cannot be atomic, as nothing but the target's own name may change, so the lines
    // are kept until the end and then written over the old content in one go.
    Fd = open(Target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (Fd < 0) {
      return false;
    }
    fchmod(Fd, mode);
    How = Method::InPlace;
    return true;
  }
  if (UnnamedFiles && OpenUnnamed(mode)) {
    return true;
  }
  return OpenNamed(mode);
}

bool SafeFileWriter::OpenUnnamed(mode_t mode) {
  // Linking the unnamed file in goes through /proc, which an unprivileged process needs.
  if (access("/proc/self/fd", X_OK) != 0) {
    return false;
  }
  Fd = openat(FolderFd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
  if (Fd < 0) {
    return false;
  }
  if (TargetExists) {
    fchmod(Fd, mode);
  }
  How = Method::Unnamed;
  return true;
}

bool SafeFileWriter::OpenNamed(mode_t mode) {
  // A name no longer than the file system takes, whatever the length of the target's.
  const std::string stem = "." + BaseName.substr(0, 200) + ".";
  const auto salt = static_cast<unsigned long long>(
      std::chrono::steady_clock::now().time_since_epoch().count() ^ (getpid() * 2654435761ull));
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    const std::string name = stem + std::to_string((salt + attempt * 7919) % 1000000007) + ".tmp";
    // The name is kept before the file exists: keeping it could run out of memory,
    // and a file made before that would stay behind with nobody to remove it.
    Temporary = name;
    // Made and named for the signal handler in one step that no signal cuts.
    const term::HoldSignals held;
    const int fd =
        openat(FolderFd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
    if (fd < 0) {
      Temporary.clear();
    } else {
      term::ArmCleanup(FolderFd, name.c_str());
      Fd = fd;
      if (TargetExists) {
        fchmod(Fd, mode);
      }
      How = Method::Named;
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
  if (How == Method::InPlace) {
    Pending.append(bytes);
    Pending += "\r\n";
    return true;
  }
  std::string line;
  line.reserve(bytes.size() + 2);
  line.append(bytes);
  line += "\r\n";
  return WriteAll(Fd, line.data(), line.size());
}

bool SafeFileWriter::LinkUnnamed() {
  const std::string self = "/proc/self/fd/" + std::to_string(Fd);
  if (!TargetExists) {
    // A new name: linked in under it at once, complete.
    if (linkat(AT_FDCWD, self.c_str(), FolderFd, BaseName.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      return true;
    }
    if (errno != EEXIST) {
      return false;
    }
  }
  // A name cannot be linked over an existing file: linked in under a hidden name for
  // the moment of the rename, which no fatal signal of this thread interrupts.
  const std::string stem = "." + BaseName.substr(0, 200) + ".";
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    const std::string name =
        stem + std::to_string((static_cast<unsigned>(getpid()) * 7919u + attempt) % 1000000007) +
        ".tmp";
    // Kept before the link, for the same reason as in OpenNamed.
    Temporary = name;
    term::ArmCleanup(FolderFd, name.c_str());
    if (linkat(AT_FDCWD, self.c_str(), FolderFd, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      return true;
    }
    Temporary.clear();
    term::DisarmCleanup();
    if (errno != EEXIST) {
      return false;
    }
  }
  return false;
}

bool SafeFileWriter::Commit() {
  if (Fd < 0) {
    return false;
  }
  if (How == Method::InPlace) {
    // A file-size limit would stop the write part way over the old content: asked
    // before the first byte, like the room on the disk.
    rlimit sizeLimit{};
    const bool fits = getrlimit(RLIMIT_FSIZE, &sizeLimit) != 0 ||
                      sizeLimit.rlim_cur == RLIM_INFINITY || sizeLimit.rlim_cur >= Pending.size();
    bool written = false;
    if (fits) {
      // The new content first, then the old tail cut off: at no moment is the file
      // shorter than the part of the new content already written.
      const term::HoldSignals held;
      written = lseek(Fd, 0, SEEK_SET) == 0 && WriteAll(Fd, Pending.data(), Pending.size()) &&
                ftruncate(Fd, static_cast<off_t>(Pending.size())) == 0;
    }
    Pending.clear();
    int synced = 0;
    do {
      synced = fsync(Fd);
    } while (synced != 0 && errno == EINTR);
    const bool closed = close(Fd) == 0;
    Fd = -1;
    How = Method::None;
    return written && synced == 0 && closed;
  }
  int syncResult = 0;
  do {
    syncResult = fsync(Fd);
  } while (syncResult != 0 && errno == EINTR);
  bool done = syncResult == 0;
  {
    // An unnamed file's hidden name exists only from the link to the rename, the one
    // moment in which SIGKILL leaves it behind: nothing else happens in between.
    const term::HoldSignals held;
    if (done && How == Method::Unnamed) {
      done = LinkUnnamed();
    }
    if (done && !Temporary.empty()) {
      done = renameat(FolderFd, Temporary.c_str(), FolderFd, BaseName.c_str()) == 0;
      if (done) {
        term::DisarmCleanup();
        Temporary.clear();
      }
    }
  }
  // close() can report a deferred write error (network file systems do); the data were
  // synced before, so the file in place is whole, but the save is not called done.
  done = close(Fd) == 0 && done;
  Fd = -1;
  if (!done) {
    Abandon();
    return false;
  }
  How = Method::None;
  const int folder = openat(FolderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    // The rename itself is atomic, so a folder that cannot be synced leaves either the
    // old or the new file, both whole.
    fsync(folder);
    close(folder);
  }
  return true;
}

void SafeFileWriter::Abandon() {
  Pending.clear();
  if (Fd >= 0) {
    close(Fd);
    Fd = -1;
  }
  if (!Temporary.empty()) {
    unlinkat(FolderFd, Temporary.c_str(), 0);
    term::DisarmCleanup();
    Temporary.clear();
  }
  How = Method::None;
}

} // namespace record
