// The state and show commands: a position file loaded as at start-up, printed for a
// program to read or drawn for a person.

#include "cli/cli.h"
#include "game/BoardText.h"

#include <iostream>

namespace {

// Loads the one FILE of arguments; null after a usage error, with exitCode set.
std::unique_ptr<cli::Session> LoadOnly(const std::string& command,
                                       const cli::ParsedArguments& parsed, int& exitCode) {
  // exitCode is written on this path only; otherwise the caller's initial value stands.
  if (parsed.Positional.size() != 1) {
    exitCode = cli::UsageError(command + " needs exactly one FILE");
    return nullptr;
  }
  return cli::LoadSession(parsed.Positional[0]);
}

// The state is printed first, then saved, and the status is taken last.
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
  // Only running out of memory ends the command here. After any other message from loading the
  // state is still printed, and the message shows in the exit status.
  if (session->OutOfMemory()) {
    return cli::ExitMessage;
  }
  cli::PrintState(std::cout, *session->Game);
  // Flushed before saving, so that the state block is handed on ahead of whatever the save may
  // report.
  std::cout.flush();
  if (const auto out = parsed.Values.find("--save"); out != parsed.Values.end()) {
    session->Game->SavePosition(out->second);
  }
  // Asked after the save, so a message shown by either loading or saving turns the status to
  // ExitMessage.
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
  if (session->OutOfMemory()) {
    return cli::ExitMessage;
  }
  const TGameEngine& game = *session->Game;
  const TUserInfo& info = game.UserInfo;
  // BoardMax is the highest line number, counted from 0, so a board with BoardMax 19 has 20 lines
  // each way.
  const int width = game.BoardMax + 1;
  std::ostream& out = std::cout;

  // The kind's title, and what its picture shows.
  std::string title;
  // Stays empty for five-in-a-row, where the line with the players' names then ends after the
  // second name.
  std::string key;
  switch (game.GameKind) {
  case KindDots:
    title = "Dots game, " + std::to_string(width) + " x " + std::to_string(width) + " lines";
    key = "; (x) (o) captured dots, + territory, . free";
    break;
  // Placed above KindLines so that, should StopOnUnknownKind return, the title is still filled in.
  default:
    StopOnUnknownKind(game.GameKind);
    [[fallthrough]];
  case KindLines:
    title = "Five-in-a-row, rows of " + std::to_string(game.LineLength) + ", " +
            std::to_string(width) + " x " + std::to_string(width) + " lines";
    break;
  }
  out << title << "\n";
  out << "\n" << BoardPicture(game) << "\n";
  out << "x " << info.PlayerName[1] << ", o " << info.PlayerName[2] << key << "\n";
  out << "Score: " << info.Score[1] << " : " << info.Score[2] << "\n";
  out << "Moves: " << game.MovesPlayed;
  // With no moves played there is no last record, and the index below would be -1.
  if (game.MovesPlayed > 0) {
    const MoveRecord& last = game.Moves[game.MovesPlayed - 1];
    // Index counts cells row by row: on 20 lines, index 45 prints as 2,5. The int cast makes the
    // player come out as a number even if its type is character-sized.
    out << ", last " << int(last.Player) << ":" << last.Index / width << "," << last.Index % width;
  }
  out << "\n";
  // A finished game has nobody to move, so the result line takes the place of the mover's.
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
