// The file commands: saving and loading through the dialogs, and the position file
// named on the command line.

#include "exchange/exchange.h"
#include "record/text_file.h"
#include "text/Texts.h"
#include "ui/GamePoint.h"

void TForm1::N11Click() {
  SaveDialog1.Title = txt::Tr(txt::SaveTitle);
  SaveDialog1.OverwritePrompt = true;
  SaveDialog1.FileMustExist = false;
  if (GameKind == KindDots) {
    SaveDialog1.DefaultExt = "gvl";
    SaveDialog1.Filter = txt::Tr(txt::FilterDotsSave);
  } else {
    SaveDialog1.DefaultExt = "krn";
    SaveDialog1.Filter = txt::Tr(txt::FilterLinesSave);
  }
  if (!Host.ExecuteSaveDialog(SaveDialog1)) {
    return;
  }
  // The records of other programs are told by their extension, as on loading.
  if (exchange::IsRecordName(SaveDialog1.FileName)) {
    exchange::SaveRecordFile(*this, SaveDialog1.FileName);
    return;
  }
  SavePosition(SaveDialog1.FileName);
}

void TForm1::N12Click() {
  OpenDialog1.DefaultExt = "gvl";
  OpenDialog1.Filter = txt::Tr(txt::FilterOpen);
  OpenDialog1.FileMustExist = true;
  OpenDialog1.OverwritePrompt = false;
  if (!Host.ExecuteOpenDialog(OpenDialog1)) {
    return;
  }
  if (record::FileExists(OpenDialog1.FileName)) {
    LoadPosition(OpenDialog1.FileName);
  } else {
    Host.ShowMessage(txt::Tr(txt::FileNotFound));
  }
}

void TForm1::ProcessCommandLine() {
  const std::vector<std::string> arguments = Host.Arguments();
  if (arguments.size() >= 2) {
    Host.ShowMessage(txt::Tr(txt::OneArgumentOnly));
  } else if (arguments.size() == 1) {
    if (record::FileExists(arguments[0])) {
      LoadPosition(arguments[0]);
    } else {
      Host.ShowMessage(txt::Format(txt::NamedFileNotFound, {arguments[0]}));
    }
  }
}
