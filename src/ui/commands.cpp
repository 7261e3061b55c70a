// The commands that open dialogs: new game, renaming, level, help and the about box.

#include "text/Texts.h"
#include "ui/GamePoint.h"
#include "ui/NewGameDialog.h"
#include "ui/about.h"
#include "ui/vcl/StdCtrls.h"

#include <filesystem>
#include <system_error>

#ifndef GORVEL_AUTHOR
#define GORVEL_AUTHOR ""
#endif
#ifndef GORVEL_CONTACT
#define GORVEL_CONTACT ""
#endif
#ifndef GORVEL_HELP_FROM_PROGRAM
#define GORVEL_HELP_FROM_PROGRAM ""
#endif

namespace {

bool FileExists(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

} // namespace

void TForm1::NewGame() {
  // The scores are cleared only for a game that is really started: clearing them on
  // Cancel would leave the captures of a dots game on the board uncounted, and the
  // next dot freed there would take its point from a score of 0.
  const bool scoresRunOn = Kind().CompletesRows;
  {
    TForm2 dialog(Host);
    if (dialog.AskNewGame(GameKind, LineLength, BoardMax, Level, VassalRule,
                          [this](std::uint8_t boardMax) { return MaxLevel(boardMax); })) {
      // Five-in-a-row scores run on from game to game, but start again after dots.
      if (!scoresRunOn || !Kind().CompletesRows) {
        UserInfo.Score[1] = 0;
        UserInfo.Score[2] = 0;
      }
      if (Kind().LeastBoardMax != 0) {
        MinBoardMax = Kind().LeastBoardMax;
      }
      FreeBoard();
      LineMade = false;
      CreateBoard(static_cast<std::uint8_t>(BoardMax));
      SaveSettings();
      // The bar would otherwise show the old game's score until the pointer moves.
      ShowScore();
      ShowTurn();
    }
  }
  // Also after Cancel: a finished five-in-a-row game can then be played on.
  LineMade = false;
}

void TForm1::N3Click() {
  NewGame();
}

void TForm1::N4Click() {
  if (EditMode) {
    return;
  }
  std::string& name = UserInfo.PlayerName[Player];
  name = Host.InputBox(txt::Tr(txt::RenameCaption), txt::Format(txt::RenamePrompt, {name}), name);
  SaveSettings();
}

void TForm1::N15Click() {
  const int highest = MaxLevel(static_cast<std::uint8_t>(BoardMax));
  const std::string current = std::to_string(Level);
  int level = Level;
  for (;;) {
    const std::string answer =
        Host.InputBox(txt::Tr(txt::LevelCaption),
                      txt::Format(txt::LevelPrompt, {std::to_string(highest)}), current);
    if (vcl::TryStrToInt(answer, level) && level >= 2 && level <= highest) {
      break;
    }
    // Cancel gives back the current level; should that ever be out of range, asking
    // again would never end.
    if (answer == current) {
      level = Level;
      break;
    }
  }
  SetLevel(static_cast<std::uint8_t>(level));
  SaveSettings();
}

std::string TForm1::HelpFileName(vcl::TLanguage language) {
  return language == vcl::TLanguage::English ? "gorvel.en.txt" : "gorvel.txt";
}

std::string TForm1::InstalledHelpFile(const std::string& programPath, const std::string& name) {
  // Found from the program's own folder, not from a fixed prefix, so that a program
  // installed anywhere (a package, a DESTDIR, a prefix in the home folder) finds the
  // help installed with it.
  const std::string fromProgram = GORVEL_HELP_FROM_PROGRAM;
  if (fromProgram.empty()) {
    return {};
  }
  const std::filesystem::path folder = std::filesystem::path(programPath).parent_path();
  return (folder / fromProgram / name).lexically_normal().string();
}

void TForm1::N6Click() {
  // The help text is named like the program and stands beside it, with ".en" before
  // the extension in English; an installed program finds it in the data folder instead.
  const bool english = Host.Language() == vcl::TLanguage::English;
  std::filesystem::path beside(Host.ProgramPath());
  beside.replace_extension(english ? ".en.txt" : ".txt");
  const auto missing = [this](const std::string& file) {
    Host.ShowMessage(txt::Format(txt::HelpMissing, {file}));
  };
  std::string chosen = beside.string();
  if (!FileExists(beside)) {
    const std::string installed =
        InstalledHelpFile(Host.ProgramPath(), HelpFileName(Host.Language()));
    if (installed.empty() || !FileExists(installed)) {
      missing(beside.string());
      return;
    }
    chosen = installed;
  }
  // The viewer runs on its own; where none can show the text, the platform shows it
  // in a window of its own. A file that is there but cannot be read is as good as
  // missing.
  if (!Host.OpenDocument(chosen)) {
    missing(chosen);
  }
}

void TForm1::N5Click() {
  Host.ShowMessage(AboutText({Host.ToolkitVersion(), GORVEL_AUTHOR, GORVEL_CONTACT}));
}
