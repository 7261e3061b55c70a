// gorvel-cli: the game's core without a window, for scripts and tests.

#include "cli/cli.h"
#include "system/termination.h"
#include "text/Texts.h"

#include <iostream>
#include <new>

int main(int argc, char** argv) {
  // A save cut short by a signal or by the file-size limit leaves nothing behind.
  term::InstallHandlers();
  std::vector<std::string> arguments(argv + 1, argv + argc);
  if (arguments.empty()) {
    return cli::UsageError("no command given");
  }
  const std::string& name = arguments[0];
  bool help = name == "-h" || name == "help";
  for (const std::string& argument : arguments) {
    if (argument == "--") {
      break;
    }
    help = help || argument == "--help";
  }
  if (help) {
    std::cout << cli::Usage();
    return cli::ExitOk;
  }
  for (const cli::Command& command : cli::Commands()) {
    if (command.Name == name) {
      try {
        const int code = command.Run({arguments.begin() + 1, arguments.end()});
        std::cout.flush();
        return code;
      } catch (const std::bad_alloc&) {
        // Shown as the window shows it, and the command ends as after any message.
        std::cerr << txt::Tr(txt::OutOfMemory) << "\n";
        return cli::ExitMessage;
      }
    }
  }
  return cli::UsageError("unknown command " + name);
}
