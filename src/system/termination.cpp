#include "system/termination.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <pthread.h>
#include <unistd.h>

namespace term {

namespace {

constexpr int Fatal[] = {SIGTERM, SIGINT, SIGHUP};

std::atomic<InterruptHook> Hook{nullptr};

// The file to remove. The name is written before Armed is set and only read while it
// is set, so the handler never sees half a name.
std::atomic<int> Armed{0};
int FolderFd = -1;
char Name[256];

// A step held by HoldSignals anywhere in the process, and the signal that came during
// it. Blocking the signals holds them back only from the thread that blocks them: one
// sent to the process goes to another thread, whose handler must wait for the step too.
std::atomic<int> Holding{0};
std::atomic<int> Deferred{0};

static_assert(std::atomic<InterruptHook>::is_always_lock_free);
static_assert(std::atomic<int>::is_always_lock_free);

void OnFatal(int signal) {
  const int savedErrno = errno;
  if (signal == SIGINT) {
    if (const InterruptHook hook = Hook.load()) {
      if (hook()) {
        errno = savedErrno;
        return;
      }
    }
  }
  Deferred.store(signal);
  if (Holding.load() != 0) {
    errno = savedErrno;
    return;
  }
  // Taken by a step that was ending, which raises it again in its own thread.
  if (Deferred.exchange(0) == 0) {
    errno = savedErrno;
    return;
  }
  if (Armed.exchange(0) != 0) {
    unlinkat(FolderFd, Name, 0);
  }
  // Dying of the same signal tells the parent what happened, as it would have without
  // the handler. The signal is blocked while its handler runs, so it arrives once the
  // handler has returned, now with the default action.
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signal, &fallback, nullptr);
  raise(signal);
}

void Install() {
  std::signal(SIGXFSZ, SIG_IGN);
  for (const int signal : Fatal) {
    struct sigaction current {};
    if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) {
      continue;
    }
    struct sigaction action {};
    action.sa_handler = OnFatal;
    sigemptyset(&action.sa_mask);
    // The other fatal signals wait while one is handled: the file is removed once.
    for (const int other : Fatal) {
      sigaddset(&action.sa_mask, other);
    }
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
  }
}

sigset_t FatalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : Fatal) {
    sigaddset(&set, signal);
  }
  return set;
}

} // namespace

void InstallHandlers() {
  static std::once_flag once;
  std::call_once(once, Install);
}

InterruptHook SetInterruptHook(InterruptHook hook) {
  return Hook.exchange(hook);
}

void ArmCleanup(int folderFd, const char* name) {
  Armed.store(0);
  const std::size_t length = std::strlen(name);
  if (length >= sizeof Name) {
    return;
  }
  std::memcpy(Name, name, length + 1);
  FolderFd = folderFd;
  Armed.store(1);
}

void DisarmCleanup() {
  Armed.store(0);
}

HoldSignals::HoldSignals() {
  Holding.fetch_add(1);
  const sigset_t set = FatalSet();
  pthread_sigmask(SIG_BLOCK, &set, &Saved);
}

HoldSignals::~HoldSignals() {
  const bool last = Holding.fetch_sub(1) == 1;
  pthread_sigmask(SIG_SETMASK, &Saved, nullptr);
  if (last) {
    // A signal that another thread took meanwhile is handled here, now.
    if (const int signal = Deferred.exchange(0)) {
      raise(signal);
    }
  }
}

} // namespace term
