// The play commands: the computer's move on request, edit mode, play against the
// computer, and the stop of a search in progress.

#include "ui/GamePoint.h"

#include "record/cp1251.h"

void TForm1::N25Click() {
  if (GameOver()) {
    Host.ShowMessage(" Игра окончена");
  } else {
    ComputerMove();
  }
}

void TForm1::N7Click() {
  EditMode = !EditMode;
  N4.SetEnabled(!EditMode);
  N7.SetChecked(EditMode);
  if (EditMode) {
    VsComputer = false;
    N14.SetChecked(false);
  }
  ShowScore();
  ShowTurn();
}

void TForm1::N14Click() {
  VsComputer = !VsComputer;
  N14.SetChecked(VsComputer);
  if (VsComputer) {
    EditMode = false;
    N4.SetEnabled(true);
    N7.SetChecked(false);
  }
  ShowScore();
  ShowTurn();
}

void TForm1::N19Click() {
  StopRequested = true;
  if (ProgramOpponent.Waiting()) {
    ProgramOpponent.Abandon();
  }
}

void TForm1::ProgramOpponentClick() {
  if (!ProgramOpponent.Program().empty()) {
    ProgramOpponent.Choose("");
    ProgramOpponentItem.SetChecked(false);
    return;
  }
  vcl::TFileDialog dialog;
  dialog.Title = "Программа-соперник";
  dialog.Filter = "Программы-соперники (pbrain-*)|pbrain-*|Все файлы(*)|*";
  dialog.FileMustExist = true;
  dialog.OverwritePrompt = false;
  if (!Host.ExecuteOpenDialog(dialog)) {
    return;
  }
  ProgramOpponent.Choose(dialog.FileName);
  ProgramOpponentItem.SetChecked(true);
  if (!VsComputer) {
    N14Click();
  }
}

void TForm1::ProgramErrorsClick() {
  const std::string& errors = ProgramOpponent.ErrorOutput();
  if (errors.empty()) {
    Host.ShowMessage("Программа-соперник ничего не писала в поток ошибок");
    return;
  }
  // The latest of it, as much as a message box holds.
  constexpr std::size_t Shown = 3000;
  std::string text = errors.substr(errors.size() > Shown ? errors.size() - Shown : 0);
  std::string lines;
  for (const char ch : record::ValidUtf8(text)) {
    if (ch == '\n') {
      lines += "\r\n";
    } else if (ch != '\r') {
      lines += ch;
    }
  }
  Host.ShowMessage("Поток ошибок программы «" + ProgramOpponent.Name() + "»:\r\n" + lines);
}
