// gorvel-cli: the game's core without a window, for scripts and tests.

#include "cli/cli.h"
#include "cli/standard_output.h"
#include "system/termination.h"
#include "text/Texts.h"

#include <csignal>
#include <cstring>
#include <iostream>
#include <new>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace {

int Run(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  // Managers of the tournaments load engines by a name beginning "pbrain-": under such a
  // name the program is the brain, its arguments the brain's.
  const std::string_view program = argc > 0 ? argv[0] : "";
  const std::size_t slash = program.find_last_of('/');
  if (program.substr(slash == std::string_view::npos ? 0 : slash + 1).rfind("pbrain-", 0) == 0) {
    arguments.insert(arguments.begin(), "brain");
  }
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
      return command.Run({arguments.begin() + 1, arguments.end()});
    }
  }
  return cli::UsageError("unknown command " + name);
}

} // namespace

int main(int argc, char** argv) {
  // A save cut short by a signal or by the file-size limit leaves nothing behind.
  term::InstallHandlers();
  // A reader that leaves early makes the next write fail instead of ending the program
  // at once: what it was asked to do (a save) is done, and the lost output is told.
  std::signal(SIGPIPE, SIG_IGN);
  cli::CheckedOutput output(STDOUT_FILENO);
  std::streambuf* const standard = std::cout.rdbuf(&output);
  int code = cli::ExitOk;
  try {
    code = Run(argc, argv);
  } catch (const std::bad_alloc&) {
    // Shown as the window shows it, and the command ends as after any message. The
    // source text itself, as gorvel-cli has no translation: nothing may be allocated here.
    std::cerr << txt::OutOfMemory.Source << "\n";
    code = cli::ExitMessage;
  } catch (const std::system_error& error) {
    // A thread the system has no room for is memory that ran out, as the user sees it.
    if (error.code() != std::errc::resource_unavailable_try_again) {
      throw;
    }
    std::cerr << txt::OutOfMemory.Source << "\n";
    code = cli::ExitMessage;
  }
  std::cout.rdbuf(standard);
  if (!output.Flush()) {
    std::cerr << "gorvel-cli: cannot write standard output: " << std::strerror(output.Error())
              << '\n';
    if (code == cli::ExitOk) {
      code = cli::ExitMessage;
    }
  }
  return code;
}
