#pragma once
// The helper threads of one search. However the search ends, by its result or by an
// exception on any of its threads (a failed allocation, a thread that cannot start),
// every helper is told to stop and joined before the search returns, and the first
// helper's exception goes on to the caller as the search's own.

#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace strong {

class Helpers {
public:
  // stop tells every thread of the search to finish soon; it must not throw.
  Helpers(std::function<void()> stop, std::size_t count) : Stop(std::move(stop)) {
    Threads.reserve(count);
  }
  Helpers(const Helpers&) = delete;
  Helpers& operator=(const Helpers&) = delete;
  ~Helpers() {
    if (!Threads.empty()) {
      Stop();
      JoinAll();
    }
  }

  template <class Body> void Start(Body body) {
    Threads.emplace_back([this, body = std::move(body)]() mutable {
      try {
        body();
      } catch (...) {
        // The search without this helper would be another search: it fails as a whole.
        {
          const std::lock_guard<std::mutex> hold(Lock);
          if (!Failure) {
            Failure = std::current_exception();
          }
        }
        Stop();
      }
    });
  }

  // Waits for the helpers to end on their own, then throws what one of them threw.
  void Join() {
    JoinAll();
    Threads.clear();
    if (Failure) {
      std::rethrow_exception(std::exchange(Failure, nullptr));
    }
  }

private:
  void JoinAll() {
    for (std::thread& thread : Threads) {
      if (thread.joinable()) {
        thread.join();
      }
    }
  }

  std::function<void()> Stop;
  std::vector<std::thread> Threads;
  std::mutex Lock;
  std::exception_ptr Failure;
};

} // namespace strong
