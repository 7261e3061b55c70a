// The play commands: the computer's move on request, edit mode, play against the
// computer, and the stop of a search in progress.

#include "text/Texts.h"
#include "ui/GamePoint.h"

#include "record/cp1251.h"

void TForm1::N25Click() {
  if (GameOver()) {
    Host.ShowMessage(txt::Tr(txt::GameOver));
  } else {
    ComputerTurn();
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
  SaveSettings();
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
  SaveSettings();
  ShowScore();
  ShowTurn();
}

void TForm1::N19Click() {
  RequestStop();
  if (ProgramOpponent.Waiting()) {
    ProgramOpponent.Abandon();
  }
}

void TForm1::ProgramOpponentClick() {
  if (!ProgramOpponent.Program().empty()) {
    ChooseProgramOpponent("");
    return;
  }
  vcl::TFileDialog dialog;
  dialog.Title = txt::Tr(txt::EngineDialogTitle);
  dialog.Filter = txt::Tr(txt::EngineFilter);
  dialog.FileMustExist = true;
  dialog.OverwritePrompt = false;
  if (!Host.ExecuteOpenDialog(dialog)) {
    return;
  }
  ChooseProgramOpponent(dialog.FileName);
  if (!VsComputer) {
    N14Click();
  }
}

void TForm1::ChooseProgramOpponent(const std::string& program) {
  ProgramOpponent.Choose(program);
  ProgramOpponentItem.SetChecked(!program.empty());
  SaveSettings();
}

void TForm1::ProgramErrorsClick() {
  const std::string& errors = ProgramOpponent.ErrorOutput();
  if (errors.empty()) {
    Host.ShowMessage(txt::Tr(txt::EngineNoErrors));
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
  Host.ShowMessage(txt::Format(txt::EngineErrors, {ProgramOpponent.Name(), lines}));
}
