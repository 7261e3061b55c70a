// The main window: its components, its menu, start-up and closing.

#include "ui/GamePoint.h"

namespace {
constexpr int ImageSize = 450;
constexpr int StatusBarHeight = 19;
} // namespace

TForm1::TForm1(vcl::Platform& platform)
    : Host(platform), image1(platform.CreateImageCanvas(ImageSize, ImageSize)),
      StatusBar1(platform.CreateStatusCanvas(ImageSize, StatusBarHeight), StatusBarHeight) {
  StatusBar1.SetSimpleText("Gorvel v0.35");
  BuildMenu();
  image1.OnMouseDown = [this](int button, int x, int y) { image1MouseDown(button, x, y); };
  image1.OnMouseMove = [this](int x, int y) { image1MouseMove(x, y); };
  Timer1.SetInterval(1);
  Timer1.OnTimer = [this] { Timer1Timer(); };
  TGameEngine::Host.Attach(&WindowHost);
}

TForm1::~TForm1() = default;

void TForm1::BuildMenu() {
  using namespace vcl;
  // One row per item, in display order: a row with no parent opens a menu of the menu
  // bar (or is a command of its own there), the rows after it with it as their parent
  // are its items. A command is added with one row here and its item in GamePoint.h.
  enum Mark { Plain, Checkable };
  struct Row {
    TMenuItem& Item;
    TMenuItem* Parent;
    const char* Caption;
    TShortCut Key;
    void (TForm1::*Handler)();
    Mark Check = Plain;
  };
  const Row rows[] = {
      {N10, nullptr, "&Файл", 0, nullptr},
      {N11, &N10, "&Сохранить", VkF(2), &TForm1::N11Click},
      {N12, &N10, "&Загрузить", VkF(3), &TForm1::N12Click},
      {N16, &N10, "-", 0, nullptr},
      {N13, &N10, "&Выход", VkF(10), &TForm1::N13Click},
      {N1, nullptr, "&Игра", 0, nullptr},
      {N3, &N1, "&Новая", VkF(9), &TForm1::N3Click},
      {N7, &N1, "&Редактирование", VkF(6), &TForm1::N7Click, Checkable},
      {N4, &N1, "&Имя", VkF(4), &TForm1::N4Click},
      {N17, &N1, "-", 0, nullptr},
      {N14, &N1, "&Против компьютера", VkF(5), &TForm1::N14Click, Checkable},
      {N15, &N1, "&Уровень", VkF(8), &TForm1::N15Click},
      {N21, nullptr, "&Ходы", 0, nullptr},
      {N22, &N21, "&Показ", vkInsert, &TForm1::N22Click},
      {N8, &N21, "-", 0, nullptr},
      {N23, &N21, "&Назад", vkBack, &TForm1::N23Click},
      {N24, &N21, "&Вперед", vkSpace, &TForm1::N24Click},
      {N18, &N21, "На&зад на полуход", scShift | vkBack, &TForm1::N18Click},
      {N28, &N21, "В&перед на полуход", scShift | vkSpace, &TForm1::N28Click},
      {N9, &N21, "-", 0, nullptr},
      {N25, &N21, "П&оходить", vkReturn, &TForm1::N25Click},
      {N20, nullptr, "&Вид", 0, nullptr},
      {N26, &N20, "Больше", vkAdd, &TForm1::N26Click},
      {N27, &N20, "Меньше", vkSubtract, &TForm1::N27Click},
      {N2, nullptr, "&?", scShift | vkOem2, nullptr},
      {N6, &N2, "&Справка", VkF(1), &TForm1::N6Click},
      {N5, &N2, "&О программе", scShift | VkF(1), &TForm1::N5Click},
      {N19, nullptr, "&Стоп", vkEscape, &TForm1::N19Click},
  };
  for (const Row& row : rows) {
    row.Item.SetCaption(row.Caption);
    row.Item.SetShortCut(row.Key);
    row.Item.SetCheckable(row.Check == Checkable);
    if (row.Handler != nullptr) {
      row.Item.OnClick = [this, handler = row.Handler] { (this->*handler)(); };
    }
    if (row.Parent == nullptr) {
      MainMenu1.push_back(&row.Item);
    } else {
      row.Parent->Add(row.Item);
    }
  }
}

void TForm1::FormCreate() {
  InitGame();
}

void TForm1::InitGame() {
  SetUpDefaultGame();
  N19.SetEnabled(false);
  N22.SetEnabled(false);
  N14.SetChecked(true);
  N4.SetEnabled(true);
  N7.SetChecked(false);
  ScreenHeight = Host.ScreenHeight();
  ZoomStep = 30;
  MinCellStep = 10;
  ProcessCommandLine();
}

bool TForm1::FormClose() {
  if (Thinking) {
    RequestStop();
    return false;
  }
  FreeBoard();
  return true;
}

void TForm1::N13Click() {
  Host.RequestClose();
}
