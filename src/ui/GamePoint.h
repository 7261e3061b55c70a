#pragma once
// The main window: the components, the menu handlers, the view, fitting and the file
// commands, on top of the game engine it derives from (game/GameEngine.h). The rules
// and the search never see this class; they reach the window through TEngineHost.

#include "game/GameEngine.h"
#include "strong/Strong.h"
#include "ui/EngineOpponent.h"
#include "ui/ReviewPanel.h"
#include "ui/vcl/Platform.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace txt {
struct TText;
}

class TForm1 : public TGameEngine {
public:
  explicit TForm1(vcl::Platform& platform);
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;
  ~TForm1();

  // The desktop's services; the engine's own link to this window is TGameEngine::Host.
  vcl::Platform& Host;

  // ---- Components ----------------------------------------------------------------
  vcl::TImage image1;
  vcl::TStatusBar StatusBar1;
  vcl::TMenuItem N1, N2, N3, N4, N5, N6, N7, N8, N9, N10, N11, N12, N13, N14, N15, N16, N17, N18,
      N19, N20, N21, N22, N23, N24, N25, N26, N27, N28;
  // The program's own items: the language under "&Вид".
  vcl::TMenuItem NSeparator1, NResetSettings, NSeparator2, NCoordinates, NMoveNumbers, NSeparator3,
      NLanguage, NRussian, NEnglish;
  // The strong opponent's check item and its time a move, in the game menu.
  vcl::TMenuItem StrongItem, StrongTimeItem;
  // Another program as the computer opponent of five-in-a-row, and its error output.
  vcl::TMenuItem ProgramOpponentItem, ProgramErrorsItem;
  // Top-level items in display order.
  std::vector<vcl::TMenuItem*> MainMenu1;
  vcl::TTimer Timer1;
  vcl::TFileDialog SaveDialog1;
  vcl::TFileDialog OpenDialog1;
  // What the computer thinks: the hint ("&Ходы"), the values on the board ("&Вид"),
  // and the review of the game ("&Ходы") with its panel.
  vcl::TMenuItem HintItem, AnalysisItem, ReviewItem;
  TReviewPanel ReviewPanel1;
  vcl::TFileDialog ReviewDialog;

  // ---- Play commands (ui/play_commands.cpp) ---------------------------------------
  void N25Click();
  void N7Click();
  void N14Click();
  void N19Click();
  void ProgramOpponentClick();
  void ProgramErrorsClick();
  // The executable that plays the computer's moves of five-in-a-row; empty for none.
  void ChooseProgramOpponent(const std::string& program);

  // ---- The strong opponent (ui/strong_commands.cpp) --------------------------------
  void StrongItemClick();
  void StrongTimeItemClick();
  // Switches the strong opponent on or off and marks it in the menu.
  void SetStrongOpponent(bool on);
  // The time a move that the time box takes, in milliseconds.
  static constexpr int LeastStrongTimeMs = 100;
  static constexpr int MostStrongTimeMs = 60000;
  // The computer's move: the strong opponent's when it is on, else the level's.
  void ComputerTurn();
  // The strong opponent's move for the player to move. It thinks in a thread of its own
  // on a copy of the game while this thread keeps the window running; Esc or a close
  // request stops it with no move.
  void StrongMove();
  bool StrongOpponent = false;
  int StrongTimeMs = 1000;
  // The hint, the analysis and the review with the strong engine think for a node budget
  // on one thread in place of the time, when this is not 0: the same answer every run.
  std::uint64_t StrongViewNodes = 0;
  // Made on first use and kept, so that its memory is allocated once.
  std::unique_ptr<strong::Engine> StrongEngine;

  // ---- Move history commands (ui/history_commands.cpp) ----------------------------
  void N23Click();
  void N24Click();
  void N18Click();
  void N28Click();
  void N22Click();

  // ---- Position file commands (ui/file_commands.cpp) ------------------------------
  void N11Click();
  void N12Click();
  void ProcessCommandLine();

  // ---- Board view and mouse input (ui/view.cpp) -----------------------------------
  // The intersection nearest to a pixel coordinate along one axis, if within HitRadius.
  bool HitAxis(int pixel, int& line) const;
  void image1MouseDown(int button, int x, int y);
  void image1MouseMove(int x, int y);

  // ---- Main window and start-up (ui/main_window.cpp) ------------------------------
  // The defaults, then the file named on the command line unless the caller opens it
  // itself later (the window, once it is shown, so that a long load can be watched and
  // called off).
  void FormCreate(bool openStartFile = true);
  void InitGame(bool openStartFile = true);
  // Returns true when the window may close.
  bool FormClose();
  void N13Click();
  // Captions of every item in the current language.
  void SetCaptions();
  // Switches the interface to the language and marks it in the menu.
  void LanguageClick(vcl::TLanguage language);
  void ShowLanguage();

  // ---- Coordinates and move numbers (ui/board_texts.cpp) -------------------------
  bool ShowCoordinates = false;
  bool ShowMoveNumbers = false;
  void CoordinatesClick();
  void MoveNumbersClick();
  // The edge labels' room on each side of the board image; 0 without them.
  int LabelBand() const;
  // The labels and numbers to draw, in the image's coordinates with its band.
  std::vector<vcl::TImageText> BoardTexts() const;
  // A column's name along the edges: a..z, then aa, ab and so on.
  static std::string ColumnName(int column);
  // Gives the image and the window the room the labels need.
  void ApplyBand();

  // ---- Settings kept between runs (ui/settings.cpp) -------------------------------
  // Gives the window what the store holds, before the command line is looked at; a
  // bad value takes its default, with one message for all.
  void LoadSettings();
  // Writes every setting, whole; called after each change.
  void SaveSettings();
  void ResetSettingsClick();
  // The board image and the status bar at a size, before the board is drawn.
  void SetImageSize(int size);

  // ---- Dialogs and commands (ui/commands.cpp) -------------------------------------
  void NewGame();
  void N3Click();
  void N4Click();
  void N5Click();
  void N6Click();
  void N15Click();
  // Where the program at programPath finds its help text once installed; empty when
  // the build names no data folder.
  static std::string InstalledHelpFile(const std::string& programPath,
                                       const std::string& name = "gorvel.txt");
  // The help text's file name in a language.
  static std::string HelpFileName(vcl::TLanguage language);

  // ---- What the computer thinks (ui/analysis_views.cpp) -----------------------------
  void HintItemClick();
  void AnalysisItemClick();
  void ReviewItemClick();
  // After every command and click: a new position drops the hint and the values shown
  // and cancels their work at once (the analysis starts again for the new one); a new
  // zoom step only moves the marks.
  void FollowPosition();
  // Before the computer thinks for its own move: the analysis waits until it has moved.
  void PauseAnalysis();
  // The hint's cell, NoCell while none is shown; the values the board shows.
  std::uint16_t HintCell() const;
  bool AnalysisShown() const;
  // To the position after that many moves of the reviewed game, by steps back and forward.
  void ReviewPick(int position);
  void ReviewSave();
  void ReviewCancel();

  // ---- Window fitting and zoom (ui/fitting.cpp) -----------------------------------
  void CorrectSize();
  void Timer1Timer();
  void CheckVisible();
  void FitToScreen();
  void N26Click();
  void N27Click();

  // ---- A long load (ui/engine_host.cpp) --------------------------------------------
  // Set while a load that takes more than a moment shows its progress: the window's
  // events run, but only the stop command (Esc), which calls the load off, reaches the
  // game.
  bool Loading = false;
  // How long a load runs before it shows its progress and lets events in.
  int LoadQuietMs = 250;
  // The program chosen as the opponent of five-in-a-row (ui/engine_opponent.cpp).
  TEngineOpponent& HostedEngine() { return ProgramOpponent; }

private:
  // A row of the menu table (ui/main_window.cpp): the item, the item it sits in (none on
  // the menu bar), its caption (none for a separator), key and command.
  enum TMenuMark { Plain, Checkable };
  struct TMenuRow {
    vcl::TMenuItem& Item;
    vcl::TMenuItem* Parent;
    const txt::TText* Caption;
    vcl::TShortCut Key;
    std::function<void()> Handler;
    TMenuMark Check = Plain;
  };
  std::vector<TMenuRow> MenuTable();
  friend class TEngineOpponent;
  void BuildMenu();
  // Every command and click followed by FollowPosition.
  void FollowEveryCommand();
  struct TViews;
  void ShowMarks();
  void StartAnalysis();
  void DropHint();
  void DropAnalysis();
  std::unique_ptr<TViews> Views;
  // Set by InitGame: from then on the level item shows the level.
  bool Started = false;
  bool LoadingSettings = false;
  bool SaveFailureShown = false;
  // What BoardTexts() gave last, shown while a search holds trial moves on the board.
  mutable std::vector<vcl::TImageText> LastBoardTexts;

  // What the engine sees of this window (ui/engine_host.cpp).
  class TWindowHost final : public TEngineHost {
  public:
    explicit TWindowHost(TForm1& form) : Form(form) {}
    vcl::TCanvas& BoardCanvas() override;
    int BoardWidth() override;
    int BoardHeight() override;
    void RefreshBoard() override;
    void SetStatusText(const std::string& text) override;
    vcl::TCanvas& StatusCanvas() override;
    int StatusWidth() override;
    void ShowMessage(const std::string& text) override;
    void ProcessMessages() override;
    void PollMessages() override;
    std::optional<std::uint64_t> FreeSpace(const std::string& path) override;
    void LevelChanged(std::uint8_t level) override;
    void SetBackEnabled(bool enabled) override;
    void SetForwardEnabled(bool enabled) override;
    void SetShowEnabled(bool enabled) override;
    void SearchStarted() override;
    void SearchFinished() override;
    bool LoadProgress(std::uint64_t done, std::uint64_t total) override;
    void LoadFinished() override;
    bool TakeComputerMove() override;

  private:
    TForm1& Form;
    vcl::TCursor SavedCursor = vcl::crArrow;
    // The load in progress: when it began, and when its progress was last shown.
    bool LoadBegun = false;
    std::chrono::steady_clock::time_point LoadSince;
    std::chrono::steady_clock::time_point LoadShownAt;
  };
  TWindowHost WindowHost{*this};
  // Last, so that it ends its program while the window is still whole.
  TEngineOpponent ProgramOpponent{*this};
};
