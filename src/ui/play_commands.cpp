// The play commands: the computer's move on request, edit mode, play against the
// computer, and the stop of a search in progress.

#include "text/Texts.h"
#include "ui/GamePoint.h"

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
}
