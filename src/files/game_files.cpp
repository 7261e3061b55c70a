/*
 * Loading and saving both choose between the record converter and the engine's position files by
 * the same test of the name, so a name saved in one format is loaded as that format.
 */
#include "files/GameFiles.h"

#include "exchange/exchange.h"
#include "game/GameEngine.h"
#include "record/text_file.h"
#include "text/Texts.h"

namespace files {

void LoadGameFile(TGameEngine& game, const std::string& fileName) {
  if (exchange::IsRecordName(fileName)) {
    exchange::LoadRecordFile(game, fileName);
  } else {
    game.LoadPosition(fileName);
  }
}

bool SaveGameFile(TGameEngine& game, const std::string& fileName) {
  if (exchange::IsRecordName(fileName)) {
    return exchange::SaveRecordFile(game, fileName);
  }
  return game.SavePosition(fileName);
}

void OpenStartArguments(TGameEngine& game, const std::vector<std::string>& arguments) {
  // Two or more arguments load nothing, not even the first; none at all leaves the game untouched
  // without a message.
  if (arguments.size() >= 2) {
    game.Host.ShowMessage(txt::Tr(txt::OneArgumentOnly));
  } else if (arguments.size() == 1) {
    // Checked before either loader runs, so a missing file leaves the current game alone.
    if (record::FileExists(arguments[0])) {
      LoadGameFile(game, arguments[0]);
    } else {
      game.Host.ShowMessage(txt::Format(txt::NamedFileNotFound, {arguments[0]}));
    }
  }
}

} // namespace files
