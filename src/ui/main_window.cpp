// The main window: its components, its menu, start-up and closing.

#include "ui/GamePoint.h"

#include <chrono>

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
  struct Entry {
    TMenuItem& Item;
    const char* Caption;
    TShortCut Key;
  };
  const Entry entries[] = {
      {N10, "&Файл", 0},
      {N11, "&Сохранить", VkF(2)},
      {N12, "&Загрузить", VkF(3)},
      {N16, "-", 0},
      {N13, "&Выход", VkF(10)},
      {N1, "&Игра", 0},
      {N3, "&Новая", VkF(9)},
      {N7, "&Редактирование", VkF(6)},
      {N4, "&Имя", VkF(4)},
      {N17, "-", 0},
      {N14, "&Против компьютера", VkF(5)},
      {N15, "&Уровень", VkF(8)},
      {StrongItem, "Сильный соперник", 0},
      {StrongTimeItem, "Время на ход...", 0},
      {N21, "&Ходы", 0},
      {N22, "&Показ", vkInsert},
      {N8, "-", 0},
      {N23, "&Назад", vkBack},
      {N24, "&Вперед", vkSpace},
      {N18, "На&зад на полуход", scShift | vkBack},
      {N28, "В&перед на полуход", scShift | vkSpace},
      {N9, "-", 0},
      {N25, "П&оходить", vkReturn},
      {N20, "&Вид", 0},
      {N26, "Больше", 0},
      {N27, "Меньше", 0},
      {N2, "&?", scShift | vkOem2},
      {N6, "&Справка", VkF(1)},
      {N5, "&О программе", scShift | VkF(1)},
      {N19, "&Стоп", vkEscape},
  };
  for (const Entry& e : entries) {
    e.Item.SetCaption(e.Caption);
    e.Item.SetShortCut(e.Key);
  }
  MainMenu1 = {&N10, &N1, &N21, &N20, &N2, &N19};
  for (TMenuItem* item : {&N11, &N12, &N16, &N13}) {
    N10.Add(*item);
  }
  for (TMenuItem* item : {&N3, &N7, &N4, &N17, &N14, &N15, &StrongItem, &StrongTimeItem}) {
    N1.Add(*item);
  }
  for (TMenuItem* item : {&N22, &N8, &N23, &N24, &N18, &N28, &N9, &N25}) {
    N21.Add(*item);
  }
  for (TMenuItem* item : {&N26, &N27}) {
    N20.Add(*item);
  }
  for (TMenuItem* item : {&N6, &N5}) {
    N2.Add(*item);
  }

  N11.OnClick = [this] { N11Click(); };
  N12.OnClick = [this] { N12Click(); };
  N13.OnClick = [this] { N13Click(); };
  N3.OnClick = [this] { N3Click(); };
  N7.OnClick = [this] { N7Click(); };
  N4.OnClick = [this] { N4Click(); };
  N14.OnClick = [this] { N14Click(); };
  N15.OnClick = [this] { N15Click(); };
  StrongItem.OnClick = [this] { StrongItemClick(); };
  StrongTimeItem.OnClick = [this] { StrongTimeItemClick(); };
  N22.OnClick = [this] { N22Click(); };
  N23.OnClick = [this] { N23Click(); };
  N24.OnClick = [this] { N24Click(); };
  N18.OnClick = [this] { N18Click(); };
  N28.OnClick = [this] { N28Click(); };
  N25.OnClick = [this] { N25Click(); };
  N26.OnClick = [this] { N26Click(); };
  N27.OnClick = [this] { N27Click(); };
  N6.OnClick = [this] { N6Click(); };
  N5.OnClick = [this] { N5Click(); };
  N19.OnClick = [this] { N19Click(); };
}

void TForm1::FormCreate() {
  InitGame();
}

void TForm1::InitGame() {
  GameKind = KindDots;
  MinBoardMax = 7;
  UserInfo.Score[1] = 0;
  UserInfo.Score[2] = 0;
  LineLength = 5;
  Randomize(
      static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  N19.SetEnabled(false);
  N22.SetEnabled(false);
  MapDelta = 1;
  BoardMax = 15;
  LastIndex = 255;
  Thinking = false;
  SetLevel(DefaultLevel());
  DotValue = 128;
  CellValue = 1;
  VsComputer = true;
  N14.SetChecked(true);
  EditMode = false;
  N4.SetEnabled(true);
  N7.SetChecked(false);
  Replaying = false;
  UserInfo.PlayerName[1] = "Игрок 1";
  UserInfo.PlayerName[2] = "Игрок 2";
  CreateBoard(static_cast<std::uint8_t>(BoardMax));
  ScreenHeight = Host.ScreenHeight();
  ZoomStep = 30;
  MinCellStep = 10;
  N26.SetShortCut(vcl::vkAdd);
  N27.SetShortCut(vcl::vkSubtract);
  ProcessCommandLine();
}

bool TForm1::FormClose() {
  if (Thinking) {
    StopRequested = true;
    return false;
  }
  FreeBoard();
  return true;
}

void TForm1::N13Click() {
  Host.RequestClose();
}
