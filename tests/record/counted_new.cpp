#include "record/counted_new.h"

#include <atomic>
#include <cstdlib>
#include <new>

// The replacements stay out of line: inlined, the compiler would see free() meet a
// pointer from new.
namespace {
std::atomic<long> Allocations{0};
std::atomic<long> FailAt{0};
std::atomic<bool> HasFailed{false};
} // namespace

namespace testalloc {

long Count() {
  return Allocations.load();
}

void FailAfter(long n) {
  HasFailed.store(false);
  FailAt.store(n > 0 ? Allocations.load() + n : 0);
}

bool Failed() {
  return HasFailed.load();
}

} // namespace testalloc

[[gnu::noinline]] void* operator new(std::size_t size) {
  const long number = ++Allocations;
  if (number == FailAt.load()) {
    FailAt.store(0);
    HasFailed.store(true);
    throw std::bad_alloc();
  }
  if (void* p = std::malloc(size == 0 ? 1 : size)) {
    return p;
  }
  throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) {
  return operator new(size);
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
  std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p) noexcept {
  std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
// The forms that return null (std::stable_sort's buffer takes one) count and fail too,
// and give back what the plain delete frees.
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return operator new(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
[[gnu::noinline]] void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return operator new(size, std::nothrow);
}
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
