// The file commands: saving and loading through the dialogs, and the position file
// named on the command line.

#include "files/GameFiles.h"
#include "record/text_file.h"
#include "text/Texts.h"
#include "ui/GamePoint.h"

void TForm1::N11Click() {
  SaveDialog1.Title = txt::Tr(txt::SaveTitle);
  SaveDialog1.OverwritePrompt = true;
  SaveDialog1.FileMustExist = false;
  switch (GameKind) {
  case KindDots:
    SaveDialog1.DefaultExt = "gvl";
    SaveDialog1.Filter = txt::Tr(txt::FilterDotsSave);
    break;
  default:
    // Should this return, the unknown kind is saved with the settings of KindLines.
    StopOnUnknownKind(GameKind);
    [[fallthrough]];
  case KindLines:
    SaveDialog1.DefaultExt = "krn";
    SaveDialog1.Filter = txt::Tr(txt::FilterLinesSave);
    break;
  }
  if (!Host.ExecuteSaveDialog(SaveDialog1)) {
    return;
  }
  files::SaveGameFile(*this, SaveDialog1.FileName);
}

void TForm1::N12Click() {
  OpenDialog1.DefaultExt = "gvl";
  OpenDialog1.Filter = txt::Tr(txt::FilterOpen);
  // The reverse of the two flags in N11Click: here the file has to be there, and nothing is
  // overwritten.
  OpenDialog1.FileMustExist = true;
  OpenDialog1.OverwritePrompt = false;
  if (!Host.ExecuteOpenDialog(OpenDialog1)) {
    return;
  }
  // Checked again after the dialog, so a name without a file gets a message and the loader is not
  // called.
  if (record::FileExists(OpenDialog1.FileName)) {
    files::LoadGameFile(*this, OpenDialog1.FileName);
  } else {
    Host.ShowMessage(txt::Tr(txt::FileNotFound));
  }
}

void TForm1::ProcessCommandLine() {
  files::OpenStartArguments(*this, Host.Arguments());
}
