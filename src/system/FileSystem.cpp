/*
 * Asks statvfs about the path itself and, only when errno says it does not exist, about its parent
 * folder, one level up and no further.
 */
#include "system/FileSystem.h"

#include <cerrno>
#include <sys/statvfs.h>

namespace sys {

namespace {

std::optional<std::uint64_t> StatVolume(const std::string& path) {
  struct statvfs info {};
  int result = 0;
  do {
    result = statvfs(path.c_str(), &info);
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
    return std::nullopt;
  }
  return static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
}

} // namespace

std::optional<std::uint64_t> VolumeFreeSpace(const std::string& path) {
  if (path.empty()) {
    return std::nullopt;
  }
  if (auto space = StatVolume(path)) {
    return space;
  }
  if (errno != ENOENT) {
    return std::nullopt;
  }
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) {
    return StatVolume(".");
  }
  // For "/new.gvl" the slash is at 0 and substr would give an empty name, so the root is named
  // outright.
  return StatVolume(slash == 0 ? std::string("/") : path.substr(0, slash));
}

} // namespace sys
