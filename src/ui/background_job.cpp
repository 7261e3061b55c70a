/*
 * Runs one piece of work at a time on its own thread; a shared flag asks it to end, and Cancel
 * waits until it does.
 */
#include "ui/BackgroundJob.h"

#include <system_error>

bool TBackgroundJob::Start(std::function<void(const std::atomic<bool>& stop)> work) {
  // Assigning to a std::thread that is still joinable would terminate the program, so the old job
  // is joined first.
  Cancel();
  Stop = std::make_shared<std::atomic<bool>>(false);
  try {
    Thread = std::thread([stop = Stop, work = std::move(work)] { work(*stop); });
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

void TBackgroundJob::Cancel() {
  if (Stop) {
    Stop->store(true);
  }
  if (Thread.joinable()) {
    Thread.join();
  }
}
