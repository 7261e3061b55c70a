#pragma once
// Running a piece of a test in a child process whose address space is bounded, to see
// that a large input ends in a message rather than in an abort or in all of memory.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

namespace testmemory {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool AddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool AddressSanitizer = true;
#else
inline constexpr bool AddressSanitizer = false;
#endif
#else
inline constexpr bool AddressSanitizer = false;
#endif

// Address space the process holds now, from /proc.
inline std::uint64_t AddressSpaceNow() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmSize:") {
      std::uint64_t kilobytes = 0;
      status >> kilobytes;
      return kilobytes * 1024;
    }
    status.ignore(1 << 12, '\n');
  }
  return 0;
}

// Runs body in a child whose address space may grow by only the given number of bytes
// beyond what it holds; the child's exit code is returned, or 100 + the signal it died
// of (an uncaught std::bad_alloc aborts).
inline int InBoundedMemory(std::uint64_t headroom, const std::function<int()>& body) {
  const pid_t child = fork();
  if (child == 0) {
    const std::uint64_t limit = AddressSpaceNow() + headroom;
    const rlimit bound{limit, limit};
    if (setrlimit(RLIMIT_AS, &bound) != 0) {
      _exit(90);
    }
    try {
      _exit(body());
    } catch (...) {
      // As an uncaught exception ends the program; gtest must not go on in the child.
      std::abort();
    }
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) {
    return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

} // namespace testmemory
