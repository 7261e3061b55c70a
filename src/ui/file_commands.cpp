// The file commands: saving and loading through the dialogs, and the position file
// named on the command line.

#include "files/GameFiles.h"
#include "record/text_file.h"
#include "ui/GamePoint.h"

void TForm1::N11Click() {
  SaveDialog1.Title = "Сохранение игры";
  SaveDialog1.OverwritePrompt = true;
  SaveDialog1.FileMustExist = false;
  if (GameKind == KindDots) {
    SaveDialog1.DefaultExt = "gvl";
    SaveDialog1.Filter = "Позиции игры \"Gorvel\"(*.gvl)|*.gvl|Партии SGF(*.sgf)|*.sgf";
  } else {
    SaveDialog1.DefaultExt = "krn";
    SaveDialog1.Filter = "Позиции игры \"Крестики-нолики\"(*.krn)|*.krn|Партии SGF(*.sgf)|*.sgf|"
                         "Партии Gomocup(*.psq)|*.psq";
  }
  if (!Host.ExecuteSaveDialog(SaveDialog1)) {
    return;
  }
  files::SaveGameFile(*this, SaveDialog1.FileName);
}

void TForm1::N12Click() {
  OpenDialog1.DefaultExt = "gvl";
  OpenDialog1.Filter = "Позиции игры \"Gorvel\"(*.gvl)|*.gvl|Позиции игры "
                       "\"Крестики-нолики\"(*.krn)|*.krn|Партии SGF(*.sgf)|*.sgf|"
                       "Партии Gomocup(*.psq)|*.psq|Все файлы(*.*)|*.*";
  OpenDialog1.FileMustExist = true;
  OpenDialog1.OverwritePrompt = false;
  if (!Host.ExecuteOpenDialog(OpenDialog1)) {
    return;
  }
  if (record::FileExists(OpenDialog1.FileName)) {
    files::LoadGameFile(*this, OpenDialog1.FileName);
  } else {
    Host.ShowMessage("Файл не найден");
  }
}

void TForm1::ProcessCommandLine() {
  files::OpenStartArguments(*this, Host.Arguments());
}
