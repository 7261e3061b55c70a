#pragma once
// PLACEHOLDER: replaced by the real Qt new-game dialog.
#include "ui/NewGameDialog.h"
#include "ui/vcl/Platform.h"

class QWidget;

// Shows the dialog bound to the model's controls, modally over parent.
vcl::TModalResult RunQtNewGameDialog(TForm2& dialog, QWidget* parent);
