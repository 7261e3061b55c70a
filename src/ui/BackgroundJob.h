#pragma once
// One piece of work on a thread of its own, with a stop it polls. The window starts one
// per view and cancels it when its position is gone: the stop is set and the thread
// joined, which the searches make a matter of milliseconds.

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

class TBackgroundJob {
public:
  TBackgroundJob() = default;
  TBackgroundJob(const TBackgroundJob&) = delete;
  TBackgroundJob& operator=(const TBackgroundJob&) = delete;
  ~TBackgroundJob() { Cancel(); }

  // Cancels the job before, then runs work(stop) on a new thread. False when the
  // system gives no thread: then nothing runs.
  bool Start(std::function<void(const std::atomic<bool>& stop)> work);
  void Cancel();

private:
  std::thread Thread;
  std::shared_ptr<std::atomic<bool>> Stop;
};
