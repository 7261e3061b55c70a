// The main window: its components, its menu, start-up and closing.

#include "text/Texts.h"
#include "ui/GamePoint.h"

#include "text/Texts.h"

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

void TForm1::SetCaptions() {
  using namespace vcl;
  struct Entry {
    TMenuItem& Item;
    const txt::TText& Caption;
  };
  const Entry entries[] = {
      {N10, txt::MenuFile},
      {N11, txt::MenuSave},
      {N12, txt::MenuLoad},
      {N13, txt::MenuExit},
      {N1, txt::MenuGame},
      {N3, txt::MenuNew},
      {N7, txt::MenuEdit},
      {N4, txt::MenuName},
      {N14, txt::MenuVsComputer},
      {N15, txt::MenuLevel},
      {StrongItem, txt::MenuStrong},
      {StrongTimeItem, txt::MenuStrongTime},
      {N21, txt::MenuMoves},
      {N22, txt::MenuShow},
      {N23, txt::MenuBack},
      {N24, txt::MenuForward},
      {N18, txt::MenuHalfBack},
      {N28, txt::MenuHalfForward},
      {N25, txt::MenuPlay},
      {N20, txt::MenuView},
      {N26, txt::MenuBigger},
      {N27, txt::MenuSmaller},
      {NLanguage, txt::MenuLanguage},
      {NRussian, txt::LanguageRussian},
      {NEnglish, txt::LanguageEnglish},
      {N2, txt::MenuHelpMenu},
      {N6, txt::MenuHelp},
      {N5, txt::MenuAbout},
      {N19, txt::MenuStop},
  };
  for (const Entry& e : entries) {
    e.Item.SetCaption(txt::Tr(e.Caption));
  }
  // Once the game has a level, the item shows it.
  if (Started) {
    N15.SetCaption(txt::Format(txt::MenuLevelValue, {std::to_string(Level)}));
  }
}

void TForm1::BuildMenu() {
  using namespace vcl;
  struct Entry {
    TMenuItem& Item;
    TShortCut Key;
  };
  const Entry keys[] = {
      {N11, VkF(2)},
      {N12, VkF(3)},
      {N13, VkF(10)},
      {N3, VkF(9)},
      {N7, VkF(6)},
      {N4, VkF(4)},
      {N14, VkF(5)},
      {N15, VkF(8)},
      {N22, vkInsert},
      {N23, vkBack},
      {N24, vkSpace},
      {N18, scShift | vkBack},
      {N28, scShift | vkSpace},
      {N25, vkReturn},
      {N2, scShift | vkOem2},
      {N6, VkF(1)},
      {N5, scShift | VkF(1)},
      {N19, vkEscape},
  };
  for (const Entry& e : keys) {
    e.Item.SetShortCut(e.Key);
  }
  for (TMenuItem* separator : {&N16, &N17, &N8, &N9, &NSeparator3}) {
    separator->SetCaption("-");
  }
  SetCaptions();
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
  for (TMenuItem* item : {&N26, &N27, &NSeparator3, &NLanguage}) {
    N20.Add(*item);
  }
  for (TMenuItem* item : {&NRussian, &NEnglish}) {
    NLanguage.Add(*item);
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
  for (TMenuItem* item : {&N7, &N14, &StrongItem, &NRussian, &NEnglish}) {
    item->SetCheckable(true);
  }
  NRussian.OnClick = [this] { LanguageClick(vcl::TLanguage::Russian); };
  NEnglish.OnClick = [this] { LanguageClick(vcl::TLanguage::English); };
  ShowLanguage();
}

void TForm1::ShowLanguage() {
  NRussian.SetChecked(Host.Language() == vcl::TLanguage::Russian);
  NEnglish.SetChecked(Host.Language() == vcl::TLanguage::English);
}

void TForm1::LanguageClick(vcl::TLanguage language) {
  const vcl::TLanguage before = Host.Language();
  if (language != before) {
    // Names still at the old language's default follow the language; chosen names stay.
    const std::string oldDefaults[3] = {{}, txt::Tr(txt::PlayerOne), txt::Tr(txt::PlayerTwo)};
    Host.SetLanguage(language);
    const std::string newDefaults[3] = {{}, txt::Tr(txt::PlayerOne), txt::Tr(txt::PlayerTwo)};
    for (int p = 1; p <= 2; ++p) {
      if (UserInfo.PlayerName[p] == oldDefaults[p]) {
        UserInfo.PlayerName[p] = newDefaults[p];
      }
    }
    SetCaptions();
    if (!Thinking) {
      ShowScore();
      ShowTurn();
    }
  }
  ShowLanguage();
}

void TForm1::FormCreate() {
  InitGame();
}

void TForm1::InitGame() {
  Started = true;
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
  UserInfo.PlayerName[1] = txt::Tr(txt::PlayerOne);
  UserInfo.PlayerName[2] = txt::Tr(txt::PlayerTwo);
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
