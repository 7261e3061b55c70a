#pragma once
// Shared pieces of gorvel-cli: the command table, the started program, and the state
// block. A command lives in its own file and joins the table with one line:
//
//   static const cli::Registration Move{{"move", "move FILE [--level N]", "...", 30, RunMove}};

#include "cli/console_host.h"
#include "game/GameEngine.h"

#include <iosfwd>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

constexpr int ExitOk = 0;
constexpr int ExitUsage = 1;
// The program showed a message (a bad file, a failed save).
constexpr int ExitMessage = 2;

struct Command {
  std::string_view Name;
  // The command and its arguments as the usage text shows them.
  std::string_view Synopsis;
  std::string_view Summary;
  // Place in the usage text, smallest first.
  int Rank = 0;
  // Runs with the arguments after the command's name; returns the exit code.
  int (*Run)(const std::vector<std::string>& arguments) = nullptr;
};

// Adds a command to the table when the program starts.
struct Registration {
  explicit Registration(const Command& command);
};

// The registered commands, in the order of their ranks.
std::vector<Command> Commands();
// The usage text: every registered command with its synopsis and summary.
std::string Usage();
// Prints "gorvel-cli: what" and the usage text to stderr; returns ExitUsage.
int UsageError(const std::string& what);

// Arguments split into positionals and options; "--" ends the options.
struct ParsedArguments {
  std::vector<std::string> Positional;
  std::map<std::string, std::string> Values; // options that take a value
  std::set<std::string> Flags;               // options that stand alone
};
// False, with the reason in error, for an unknown option or one missing its value.
bool ParseArguments(const std::vector<std::string>& arguments,
                    const std::set<std::string>& valueOptions,
                    const std::set<std::string>& flagOptions, ParsedArguments& parsed,
                    std::string& error);

// The game as the program stands after start-up, on a host with no window. Every
// message it shows is written to stderr in UTF-8 and kept in Host.Messages.
struct Session {
  ConsoleHost Host;
  std::unique_ptr<TGameEngine> Game;
  bool MessageShown() const { return !Host.Messages.empty(); }
  // Memory ran out in a step of the program: the command ends there, with the message
  // and nothing more printed or saved.
  bool OutOfMemory() const;
};
// Starts the program with the given command line: with one argument, that file is
// loaded exactly as at a real start.
std::unique_ptr<Session> StartSession(const std::vector<std::string>& commandLine = {});
// Starts the program with FILE loaded, as the state command does.
std::unique_ptr<Session> LoadSession(const std::string& file);

// A message with its CR LF line breaks turned into newlines.
std::string PlainLineBreaks(const std::string& message);

// The state block: one item a line, then the board's cell bytes row by row.
void PrintState(std::ostream& out, const TGameEngine& game);

} // namespace cli
