#pragma once
// PLACEHOLDER: replaced by the real new-game dialog.
class TForm2 {};
