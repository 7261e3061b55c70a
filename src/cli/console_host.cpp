/*
 * Keeps each message before passing it on, so it counts as shown with no sink set; sink and hook
 * are both optional.
 */
#include "cli/console_host.h"

#include "system/FileSystem.h"

namespace cli {

void ConsoleHost::ShowMessage(const std::string& text) {
  Messages.push_back(text);
  if (MessageSink) {
    MessageSink(text);
  }
}

void ConsoleHost::ProcessMessages() {
  if (ProcessMessagesHook) {
    ProcessMessagesHook();
  }
}

std::optional<std::uint64_t> ConsoleHost::FreeSpace(const std::string& path) {
  return sys::VolumeFreeSpace(path);
}

} // namespace cli
