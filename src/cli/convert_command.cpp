// The convert command: a game between the program's position files and the records of
// other programs, each format told by its file's extension.

#include "cli/cli.h"
#include "exchange/exchange.h"
#include "files/GameFiles.h"
#include "record/text_file.h"
#include "text/Texts.h"

#include <iostream>

namespace {

int RunConvert(const std::vector<std::string>& arguments) {
  cli::ParsedArguments parsed;
  std::string error;
  if (!cli::ParseArguments(arguments, {}, {}, parsed, error)) {
    return cli::UsageError(error);
  }
  if (parsed.Positional.size() != 2) {
    return cli::UsageError("convert needs IN and OUT");
  }
  const std::string& in = parsed.Positional[0];
  const std::string& out = parsed.Positional[1];
  for (const std::string* name : {&in, &out}) {
    if (exchange::FormatOfName(*name) == exchange::FileFormat::Unknown) {
      return cli::UsageError("cannot tell the format of " + *name +
                             ": name it .gvl, .krn, .sgf or .psq");
    }
  }

  const auto session = cli::StartSession();
  TGameEngine& game = *session->Game;

  // 1. IN onto the board: a position file through the loader, a record through the
  // position file it stands for, with the names it gives.
  if (exchange::IsRecordName(in)) {
    exchange::GameRecord record;
    if (!exchange::ReadRecordFile(in, record, error)) {
      game.Host.ShowMessage(error);
      return cli::ExitMessage;
    }
    for (const std::string& note : record.Notes) {
      std::cerr << "gorvel-cli: " << note << '\n';
    }
    exchange::LoadRecord(game, record);
    if (record.HasNames) {
      game.UserInfo.PlayerName[1] = record.Names[0];
      game.UserInfo.PlayerName[2] = record.Names[1];
    }
  } else if (record::FileExists(in)) {
    game.LoadPosition(in);
    std::array<std::string, 2> names;
    if (exchange::ReadPositionNames(in, names)) {
      game.UserInfo.PlayerName[1] = names[0];
      game.UserInfo.PlayerName[2] = names[1];
    }
  } else {
    game.Host.ShowMessage(txt::Format(txt::NamedFileNotFound, {in}));
  }
  // A game that did not load whole is not written anywhere.
  if (session->MessageShown()) {
    return cli::ExitMessage;
  }

  // 2. A dots game has no .krn or .psq, five-in-a-row no .gvl.
  const exchange::FileFormat to = exchange::FormatOfName(out);
  switch (game.GameKind) {
  case KindDots:
    if (to == exchange::FileFormat::LinesPosition || to == exchange::FileFormat::Psq) {
      game.Host.ShowMessage(
          txt::Format(txt::DotsNotIn, {to == exchange::FileFormat::Psq ? ".psq" : ".krn"}));
      return cli::ExitMessage;
    }
    break;
  default:
    StopOnUnknownKind(game.GameKind);
    [[fallthrough]];
  case KindLines:
    if (to == exchange::FileFormat::DotsPosition) {
      game.Host.ShowMessage(txt::Tr(txt::LinesNotInGvl));
      return cli::ExitMessage;
    }
    break;
  }

  // 3. OUT, taken exactly as given, replacing an existing file.
  files::SaveGameFile(game, out);
  return session->MessageShown() ? cli::ExitMessage : cli::ExitOk;
}

const cli::Registration Convert{
    {"convert", "convert IN OUT",
     "convert a game between the position files (.gvl, .krn) and the records of other programs "
     "(.sgf for both games, .psq for five-in-a-row), each format told by the extension; a record "
     "that cannot be converted is named with its place on stderr, and no OUT is written",
     25, RunConvert}};

} // namespace
