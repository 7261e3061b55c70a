// The state and show commands: a position file loaded as at start-up, printed for a
// program to read or drawn for a person.

#include "cli/cli.h"
#include "game/BoardText.h"

#include <iostream>

namespace {

// Loads the one FILE of arguments; null after a usage error, with exitCode set.
std::unique_ptr<cli::Session> LoadOnly(const std::string& command,
                                       const cli::ParsedArguments& parsed, int& exitCode) {
  if (parsed.Positional.size() != 1) {
    exitCode = cli::UsageError(command + " needs exactly one FILE");
    return nullptr;
  }
  return cli::LoadSession(parsed.Positional[0]);
}

int RunState(const std::vector<std::string>& arguments) {
  cli::ParsedArguments parsed;
  std::string error;
  if (!cli::ParseArguments(arguments, {"--save"}, {}, parsed, error)) {
    return cli::UsageError(error);
  }
  int exitCode = cli::ExitOk;
  const auto session = LoadOnly("state", parsed, exitCode);
  if (!session) {
    return exitCode;
  }
  cli::PrintState(std::cout, *session->Game);
  std::cout.flush();
  if (const auto out = parsed.Values.find("--save"); out != parsed.Values.end()) {
    session->Game->SavePosition(out->second);
  }
  return session->MessageShown() ? cli::ExitMessage : cli::ExitOk;
}

int RunShow(const std::vector<std::string>& arguments) {
  cli::ParsedArguments parsed;
  std::string error;
  if (!cli::ParseArguments(arguments, {}, {}, parsed, error)) {
    return cli::UsageError(error);
  }
  int exitCode = cli::ExitOk;
  const auto session = LoadOnly("show", parsed, exitCode);
  if (!session) {
    return exitCode;
  }
  const TGameEngine& game = *session->Game;
  const TUserInfo& info = game.UserInfo;
  const int width = game.BoardMax + 1;
  std::ostream& out = std::cout;

  if (game.GameKind == KindDots) {
    out << "Dots game, " << width << " x " << width << " lines\n";
  } else {
    out << "Five-in-a-row, rows of " << int(game.LineLength) << ", " << width << " x " << width
        << " lines\n";
  }
  out << "\n" << BoardPicture(game) << "\n";
  if (game.GameKind == KindDots) {
    out << "x " << info.PlayerName[1] << ", o " << info.PlayerName[2]
        << "; (x) (o) captured dots, + territory, . free\n";
  } else {
    out << "x " << info.PlayerName[1] << ", o " << info.PlayerName[2] << "\n";
  }
  out << "Score: " << info.Score[1] << " : " << info.Score[2] << "\n";
  out << "Moves: " << game.MovesPlayed;
  if (game.MovesPlayed > 0) {
    const MoveRecord& last = game.Moves[game.MovesPlayed - 1];
    out << ", last " << int(last.Player) << ":" << last.Index / width << "," << last.Index % width;
  }
  out << "\n";
  if (game.GameOver()) {
    out << "The game is over\n";
  } else {
    out << "To move: " << int(game.Player) << " (" << (game.Player == 1 ? 'x' : 'o') << ") "
        << info.PlayerName[game.Player] << "\n";
  }
  out.flush();
  return session->MessageShown() ? cli::ExitMessage : cli::ExitOk;
}

const cli::Registration State{
    {"state", "state FILE [--save OUT]",
     "load FILE as at start-up and print the state block; with --save, save the game to OUT", 10,
     RunState}};
const cli::Registration Show{{"show", "show FILE",
                              "load FILE as at start-up and draw the board in the terminal", 20,
                              RunShow}};

} // namespace
