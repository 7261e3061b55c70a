// The main window: its components, its menu, start-up and closing.

#include "text/Texts.h"
#include "ui/AnalysisViews.h"
#include "ui/GamePoint.h"

namespace {
constexpr int ImageSize = 450;
constexpr int StatusBarHeight = 19;
} // namespace

TForm1::TForm1(vcl::Platform& platform)
    : Host(platform), image1(platform.CreateImageCanvas(ImageSize, ImageSize)),
      StatusBar1(platform.CreateStatusCanvas(ImageSize, StatusBarHeight), StatusBarHeight),
      Views(std::make_unique<TViews>()) {
  StatusBar1.SetSimpleText("Gorvel v0.35");
  BuildMenu();
  image1.OnMouseDown = [this](int button, int x, int y) { image1MouseDown(button, x, y); };
  image1.OnMouseMove = [this](int x, int y) { image1MouseMove(x, y); };
  image1.Texts = [this] { return BoardTexts(); };
  Timer1.SetInterval(1);
  Timer1.OnTimer = [this] { Timer1Timer(); };
  ReviewPanel1.OnCancel = [this] { ReviewCancel(); };
  ReviewPanel1.OnSave = [this] { ReviewSave(); };
  ReviewPanel1.OnPick = [this](int position) { ReviewPick(position); };
  FollowEveryCommand();
  TGameEngine::Host.Attach(&WindowHost);
}

TForm1::~TForm1() = default;

std::vector<TForm1::TMenuRow> TForm1::MenuTable() {
  using namespace vcl;
  const auto language = [this](TLanguage chosen) {
    return [this, chosen] { LanguageClick(chosen); };
  };
  // One row per item, in display order: a row with no parent opens a menu of the menu
  // bar (or is a command of its own there), the rows after it with it as their parent
  // are its items; a row with no caption is a separator. A command is added with one
  // row here, its item in GamePoint.h and its caption in the catalogue.
  return {
      {N10, nullptr, &txt::MenuFile, 0, nullptr},
      {N11, &N10, &txt::MenuSave, VkF(2), [this] { N11Click(); }},
      {N12, &N10, &txt::MenuLoad, VkF(3), [this] { N12Click(); }},
      {N16, &N10, nullptr, 0, nullptr},
      {N13, &N10, &txt::MenuExit, VkF(10), [this] { N13Click(); }},
      {N1, nullptr, &txt::MenuGame, 0, nullptr},
      {N3, &N1, &txt::MenuNew, VkF(9), [this] { N3Click(); }},
      {N7, &N1, &txt::MenuEdit, VkF(6), [this] { N7Click(); }, Checkable},
      {N4, &N1, &txt::MenuName, VkF(4), [this] { N4Click(); }},
      {N17, &N1, nullptr, 0, nullptr},
      {N14, &N1, &txt::MenuVsComputer, VkF(5), [this] { N14Click(); }, Checkable},
      {N15, &N1, &txt::MenuLevel, VkF(8), [this] { N15Click(); }},
      {StrongItem, &N1, &txt::MenuStrong, 0, [this] { StrongItemClick(); }, Checkable},
      {StrongTimeItem, &N1, &txt::MenuStrongTime, 0, [this] { StrongTimeItemClick(); }},
      {ProgramOpponentItem, &N1, &txt::MenuProgramOpponent, 0, [this] { ProgramOpponentClick(); },
       Checkable},
      {ProgramErrorsItem, &N1, &txt::MenuProgramErrors, 0, [this] { ProgramErrorsClick(); }},
      {NSeparator1, &N1, nullptr, 0, nullptr},
      {NResetSettings, &N1, &txt::MenuResetSettings, 0, [this] { ResetSettingsClick(); }},
      {N21, nullptr, &txt::MenuMoves, 0, nullptr},
      {N22, &N21, &txt::MenuShow, vkInsert, [this] { N22Click(); }},
      {N8, &N21, nullptr, 0, nullptr},
      {N23, &N21, &txt::MenuBack, vkBack, [this] { N23Click(); }},
      {N24, &N21, &txt::MenuForward, vkSpace, [this] { N24Click(); }},
      {N18, &N21, &txt::MenuHalfBack, scShift | vkBack, [this] { N18Click(); }},
      {N28, &N21, &txt::MenuHalfForward, scShift | vkSpace, [this] { N28Click(); }},
      {N9, &N21, nullptr, 0, nullptr},
      {N25, &N21, &txt::MenuPlay, vkReturn, [this] { N25Click(); }},
      {HintItem, &N21, &txt::MenuHint, VkF(7), [this] { HintItemClick(); }},
      {ReviewItem, &N21, &txt::MenuReview, 0, [this] { ReviewItemClick(); }},
      {N20, nullptr, &txt::MenuView, 0, nullptr},
      {N26, &N20, &txt::MenuBigger, vkAdd, [this] { N26Click(); }},
      {N27, &N20, &txt::MenuSmaller, vkSubtract, [this] { N27Click(); }},
      {AnalysisItem, &N20, &txt::MenuAnalysis, 0, [this] { AnalysisItemClick(); }, Checkable},
      {NSeparator2, &N20, nullptr, 0, nullptr},
      {NCoordinates, &N20, &txt::MenuCoordinates, 0, [this] { CoordinatesClick(); }, Checkable},
      {NMoveNumbers, &N20, &txt::MenuMoveNumbers, 0, [this] { MoveNumbersClick(); }, Checkable},
      {NSeparator3, &N20, nullptr, 0, nullptr},
      {NLanguage, &N20, &txt::MenuLanguage, 0, nullptr},
      {NRussian, &NLanguage, &txt::LanguageRussian, 0, language(TLanguage::Russian), Checkable},
      {NEnglish, &NLanguage, &txt::LanguageEnglish, 0, language(TLanguage::English), Checkable},
      {N2, nullptr, &txt::MenuHelpMenu, scShift | vkOem2, nullptr},
      {N6, &N2, &txt::MenuHelp, VkF(1), [this] { N6Click(); }},
      {N5, &N2, &txt::MenuAbout, scShift | VkF(1), [this] { N5Click(); }},
      {N19, nullptr, &txt::MenuStop, vkEscape, [this] { N19Click(); }},
  };
}

void TForm1::SetCaptions() {
  for (const TMenuRow& row : MenuTable()) {
    row.Item.SetCaption(row.Caption != nullptr ? txt::Tr(*row.Caption) : "-");
  }
  // Once the game has a level, the item shows it.
  if (Started) {
    N15.SetCaption(txt::Format(txt::MenuLevelValue, {std::to_string(Level)}));
  }
}

void TForm1::BuildMenu() {
  for (TMenuRow& row : MenuTable()) {
    row.Item.SetShortCut(row.Key);
    row.Item.SetCheckable(row.Check == Checkable);
    row.Item.OnClick = std::move(row.Handler);
    if (row.Parent == nullptr) {
      MainMenu1.push_back(&row.Item);
    } else {
      row.Parent->Add(row.Item);
    }
  }
  SetCaptions();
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
    // The review's window words its summary and buttons anew.
    ReviewPanel1.Reword();
    SaveSettings();
    if (!Thinking && !LoadingSettings) {
      ShowScore();
      ShowTurn();
    }
  }
  ShowLanguage();
}

void TForm1::FormCreate(bool openStartFile) {
  InitGame(openStartFile);
}

void TForm1::InitGame(bool openStartFile) {
  Started = true;
  SetUpDefaultGame();
  N19.SetEnabled(false);
  N22.SetEnabled(false);
  N14.SetChecked(true);
  N4.SetEnabled(true);
  N7.SetChecked(false);
  // What the last run left, over the defaults, on a board made anew for it; the
  // command-line file still decides its own board below.
  if (Host.Settings() != nullptr) {
    LoadSettings();
    FreeBoard();
    CreateBoard(static_cast<std::uint8_t>(BoardMax));
  }
  ScreenHeight = Host.ScreenHeight();
  ZoomStep = 30;
  MinCellStep = 10;
  if (openStartFile) {
    ProcessCommandLine();
  }
}

bool TForm1::FormClose() {
  if (Thinking || Loading) {
    RequestStop();
    return false;
  }
  ProgramOpponent.Close();
  // The window's place, and anything not yet written.
  SaveSettings();
  FreeBoard();
  return true;
}

void TForm1::N13Click() {
  // Goes through the platform instead of calling FormClose, so the platform decides how the close
  // proceeds.
  Host.RequestClose();
}
