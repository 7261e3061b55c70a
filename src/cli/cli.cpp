/*
 * Holds the table that the commands' registrations fill and the helpers a command runs on:
 * splitting its arguments, starting the engine on a windowless host and printing the resulting
 * state. Commands() hands out a sorted copy of the table, which Usage() turns into text.
 * ParseArguments prints nothing on failure and leaves its caller to pass the reason to UsageError.
 * StartSession ties engine and host together, so a message raised while a file loads lands both on
 * stderr and in the list that OutOfMemory() searches.
 */
#include "cli/cli.h"

#include "files/GameFiles.h"
#include "record/cp1251.h"
#include "text/Texts.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdio>
#include <iostream>

namespace cli {

namespace {

// Filled by the static constructors of the commands' files, before main: room that
// needs no allocation, so that a start with no memory left still reaches main and
// says so there.
constexpr std::size_t MostCommands = 32;
struct CommandTable {
  std::array<Command, MostCommands> Entries{};
  std::size_t Count = 0;
};
// A static inside the function is built on the first call, so a registration can run before this
// file's own statics are set up.
CommandTable& Table() {
  static CommandTable table;
  return table;
}

// Words filled into lines of at most 80 columns, each line indented.
std::string Wrapped(std::string_view words, const std::string& indent) {
  constexpr std::size_t Width = 80;
  std::string text;
  std::string line = indent;
  std::size_t start = 0;
  while (start < words.size()) {
    std::size_t end = words.find(' ', start);
    if (end == std::string_view::npos) {
      end = words.size();
    }
    const std::string_view word = words.substr(start, end - start);
    // Width includes the indent: with 6 blanks, 74 columns are left for words. A longer word is
    // not split but overruns on a line of its own.
    if (line.size() > indent.size() && line.size() + 1 + word.size() > Width) {
      text += line + "\n";
      line = indent;
    }
    if (line.size() > indent.size()) {
      line += ' ';
    }
    line += word;
    // After the last word this is one past the size, which ends the loop.
    start = end + 1;
  }
  return text + line + "\n";
}

} // namespace

Registration::Registration(const Command& command) {
  CommandTable& table = Table();
  assert(table.Count < MostCommands && "more commands than the table holds");
  // With asserts compiled out, a command beyond the table's room is dropped instead of written
  // past its end.
  if (table.Count < MostCommands) {
    table.Entries[table.Count++] = command;
  }
}

std::vector<Command> Commands() {
  const CommandTable& table = Table();
  std::vector<Command> commands(table.Entries.begin(),
                                table.Entries.begin() + static_cast<std::ptrdiff_t>(table.Count));
  // Stable, so commands of equal rank keep the order they were registered in.
  std::stable_sort(commands.begin(), commands.end(),
                   [](const Command& a, const Command& b) { return a.Rank < b.Rank; });
  return commands;
}

std::string Usage() {
  std::string text = "Usage: gorvel-cli COMMAND [ARGUMENTS]\n"
                     "       gorvel-cli --help\n"
                     "\n"
                     "Commands:\n";
  for (const Command& command : Commands()) {
    text += "  ";
    text += command.Synopsis;
    text += "\n";
    text += Wrapped(command.Summary, "      ");
  }
  text += "\n"
          "Exit status: 0 when no message was shown, 2 when the program showed one\n"
          "(written to stderr), 1 for a usage error.\n";
  return text;
}

int UsageError(const std::string& what) {
  // What names a file need not be UTF-8; stderr is.
  std::cerr << "gorvel-cli: " << record::ValidUtf8(what) << "\n\n" << Usage();
  std::cerr.flush();
  return ExitUsage;
}

bool ParseArguments(const std::vector<std::string>& arguments,
                    const std::set<std::string>& valueOptions,
                    const std::set<std::string>& flagOptions, ParsedArguments& parsed,
                    std::string& error) {
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // An empty argument and a lone "-" are too short to be options and count as positionals.
    if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
      parsed.Positional.push_back(argument);
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (valueOptions.count(argument) != 0) {
      if (i + 1 == arguments.size()) {
        error = "option " + argument + " needs a value";
        return false;
      }
      // The next argument is taken whatever it looks like, even "--" or another option's name. A
      // repeated option keeps its last value.
      parsed.Values[argument] = arguments[++i];
    } else if (flagOptions.count(argument) != 0) {
      parsed.Flags.insert(argument);
    } else {
      error = "unknown option " + argument;
      return false;
    }
  }
  return true;
}

std::string PlainLineBreaks(const std::string& message) {
  std::string text;
  text.reserve(message.size());
  for (std::size_t i = 0; i < message.size(); ++i) {
    const char ch = message[i];
    // Both orders of the pair, as one message of the program has them swapped.
    if ((ch == '\r' && i + 1 < message.size() && message[i + 1] == '\n') ||
        (ch == '\n' && i + 1 < message.size() && message[i + 1] == '\r')) {
      // Each pair is consumed whole, so "\r\n\r\n" gives two newlines. A lone '\r' or '\n' passes
      // through unchanged.
      text += '\n';
      ++i;
    } else {
      text += ch;
    }
  }
  return text;
}

std::unique_ptr<Session> StartSession(const std::vector<std::string>& commandLine) {
  auto session = std::make_unique<Session>();
  // Set before the engine exists, so that messages from its set-up and from loading the file are
  // written too.
  session->Host.MessageSink = [](const std::string& text) {
    // A file name in a message need not be UTF-8; stderr is, as the window is.
    std::cerr << PlainLineBreaks(record::ValidUtf8(text)) << '\n';
    std::cerr.flush();
  };
  session->Game = std::make_unique<TGameEngine>();
  // The engine gets a plain pointer to the session's host. Session declares Host before Game, so
  // the engine is destroyed first.
  session->Game->Host.Attach(&session->Host);
  session->Game->SetUpDefaultGame();
  files::OpenStartArguments(*session->Game, commandLine);
  return session;
}

bool Session::OutOfMemory() const {
  // The message is known by its exact text alone, wherever it stands among the others.
  return std::find(Host.Messages.begin(), Host.Messages.end(), txt::Tr(txt::OutOfMemory)) !=
         Host.Messages.end();
}

std::unique_ptr<Session> LoadSession(const std::string& file) {
  return StartSession({file});
}

void PrintState(std::ostream& out, const TGameEngine& game) {
  const TUserInfo& info = game.UserInfo;
  out << "kind " << int(game.GameKind) << '\n'
      << "boardmax " << int(game.BoardMax) << '\n'
      << "linelength " << int(game.LineLength) << '\n'
      << "level " << int(game.Level) << '\n'
      << "player " << int(game.Player) << '\n'
      << "score " << info.Score[1] << ' ' << info.Score[2] << '\n'
      << "dots " << info.DotCount[1] << ' ' << info.DotCount[2] << '\n'
      << "moves " << game.MovesPlayed << '\n'
      << "recorded " << game.MovesRecorded << '\n'
      << "linemade " << (game.LineMade ? 1 : 0) << '\n'
      << "board\n";
  // BoardMax is the highest index, not the size: at 15 a row has 16 cells, and row 1, column 0 is
  // cell 16.
  const int width = game.BoardMax + 1;
  for (int row = 0; row < width; ++row) {
    for (int col = 0; col < width; ++col) {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%02x",
                    static_cast<unsigned>(game.Board[static_cast<std::size_t>(row * width + col)]));
      if (col > 0) {
        out << ' ';
      }
      out << hex;
    }
    out << '\n';
  }
}

} // namespace cli
