// PLACEHOLDER: replaced by the real Qt new-game dialog.
#include "ui/qt/QtNewGameDialog.h"

vcl::TModalResult RunQtNewGameDialog(TForm2&, QWidget*) { return vcl::TModalResult::Cancel; }
