// A preloaded library that makes one chosen allocation of a process fail, to reach the
// paths a program takes when it runs out of memory.
//
//   GORVEL_FAIL_ALLOC=N     the N-th call (from 1) of malloc, calloc, realloc or an
//                           aligned allocation returns null, as when memory is gone;
//                           every other call succeeds
//   GORVEL_COUNT_ALLOC=FILE at exit, the number of calls made is written to FILE
//
// operator new takes its memory from malloc, so a failure there is a std::bad_alloc.
// Calls are counted from the first one of the process, before main included, on all
// threads together. Nothing here allocates: the count goes out through write(2).

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
extern char** environ;
}

namespace {

std::atomic<std::uint64_t> Calls{0};
// 0 until the environment has been read; the number that fails, or none.
std::atomic<int> Read{0};
std::uint64_t FailAt = 0;

// getenv would do, but this runs before the C library has set itself up.
const char* Variable(const char* name) {
  if (environ == nullptr) {
    return nullptr;
  }
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const char* a = *entry;
    const char* b = name;
    while (*b != '\0' && *a == *b) {
      ++a;
      ++b;
    }
    if (*b == '\0' && *a == '=') {
      return a + 1;
    }
  }
  return nullptr;
}

void ReadSettings() {
  if (Read.load(std::memory_order_acquire) != 0 || environ == nullptr) {
    return;
  }
  std::uint64_t number = 0;
  if (const char* text = Variable("GORVEL_FAIL_ALLOC")) {
    for (; *text >= '0' && *text <= '9'; ++text) {
      number = number * 10 + static_cast<std::uint64_t>(*text - '0');
    }
  }
  FailAt = number;
  Read.store(1, std::memory_order_release);
}

// True for the call that is to fail.
bool Fails() {
  ReadSettings();
  const std::uint64_t call = Calls.fetch_add(1, std::memory_order_relaxed) + 1;
  if (FailAt != 0 && call == FailAt) {
    errno = ENOMEM;
    return true;
  }
  return false;
}

__attribute__((destructor)) void WriteCount() {
  const char* file = Variable("GORVEL_COUNT_ALLOC");
  if (file == nullptr) {
    return;
  }
  char digits[24];
  int length = 0;
  std::uint64_t value = Calls.load();
  do {
    digits[sizeof digits - 1 - length++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  const int fd = open(file, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd >= 0) {
    [[maybe_unused]] const ssize_t written =
        write(fd, digits + sizeof digits - length, static_cast<std::size_t>(length));
    close(fd);
  }
}

} // namespace

extern "C" {

void* malloc(std::size_t size) {
  return Fails() ? nullptr : __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) {
  return Fails() ? nullptr : __libc_calloc(count, size);
}

void* realloc(void* pointer, std::size_t size) {
  return Fails() ? nullptr : __libc_realloc(pointer, size);
}

void* memalign(std::size_t alignment, std::size_t size) {
  return Fails() ? nullptr : __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
  return Fails() ? nullptr : __libc_memalign(alignment, size);
}

int posix_memalign(void** result, std::size_t alignment, std::size_t size) {
  if (Fails()) {
    return ENOMEM;
  }
  void* pointer = __libc_memalign(alignment, size);
  if (pointer == nullptr) {
    return ENOMEM;
  }
  *result = pointer;
  return 0;
}

} // extern "C"
