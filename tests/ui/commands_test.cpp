// The commands that open dialogs: new game, level, renaming, help, about, and "&?".

#include "support/Fixture.h"
#include "ui/NewGameDialog.h"
#include "ui/about.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

using vcl::TModalResult;

// Serves as a whole dialog script or as the last step of one. If the click leaves ModalResult
// unset, the answer is Cancel, so a dialog that did not accept is seen as cancelled.
TModalResult PressOk(TForm2& d) {
  d.Button2.Click();
  return d.ModalResult.value_or(TModalResult::Cancel);
}

// Splits at CR LF only. Text ending in a line break yields a last empty line, and empty text
// yields one empty line, so the result is never empty.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find("\r\n", start);
    // Without a further break end is npos, and substr cuts the huge count down to the rest of the
    // text.
    lines.push_back(text.substr(start, end - start));
    if (end == std::string::npos) {
      return lines;
    }
    start = end + 2;
  }
}

std::size_t CodePoints(const std::string& utf8) {
  std::size_t n = 0;
  for (const unsigned char ch : utf8) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so each character counts
    // once at its lead byte: "Аня" is six bytes but counts as 3.
    n += (ch & 0xC0) != 0x80 ? 1 : 0;
  }
  return n;
}

int CountEvents(const headless::HeadlessPlatform& host, headless::Event::Kind kind) {
  int n = 0;
  for (const headless::Event& e : host.Events) {
    n += e.Op == kind ? 1 : 0;
  }
  return n;
}

// A fresh folder under the system's temporary folder, removed at the end of the test.
struct TempDir {
  // The process id and test name keep tests running side by side apart. Two TempDirs alive in one
  // test would share the same folder, so tests that loop over cases create theirs inside the loop
  // body, where it is gone before the next round.
  TempDir() {
    Path = std::filesystem::temp_directory_path() /
           ("gorvel-commands-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier run with the same process id may have left after ending early.
    std::filesystem::remove_all(Path);
    std::filesystem::create_directories(Path);
  }
  ~TempDir() {
    // The error_code overload reports a failed removal here instead of throwing out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(Path, ignored);
  }
  // Creates the parent folders too, so a name such as "bin/gorvel.txt" works in an empty TempDir.
  // The returned full path is what tests compare with the path handed to the opener.
  std::string Touch(const std::string& name) const {
    const std::filesystem::path file = Path / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "Справка\n";
    return file.string();
  }
  std::filesystem::path Path;
};

} // namespace

// ---- New game -------------------------------------------------------------------

TEST(NewGame, EnterAtOnceStartsTheSameGameAgain) {
  // The fixture starts with the computer switched off, so one N14Click turns it on. Play runs in
  // edit mode and enters both dots itself.
  fixture::Game g;
  g.Form.N14Click(); // against the computer, which must not change
  g.Play({{7, 7, 1}, {7, 8, 2}});
  g.Host.NewGameScript = [](TForm2& d) {
    // Enter reaches the OK button only if it has the focus when the dialog opens, so the focus is
    // checked before the press.
    EXPECT_EQ(d.ActiveControl(), &d.Button2);
    return PressOk(d);
  };
  g.Form.N3.Click();
  EXPECT_EQ(CountEvents(g.Host, headless::Event::NewGameDialog), 1);
  EXPECT_EQ(g.Form.GameKind, KindDots);
  EXPECT_EQ(g.Form.BoardMax, 15);
  EXPECT_EQ(g.Form.Level, 3);
  EXPECT_EQ(g.Form.MovesPlayed, 0);
  EXPECT_EQ(g.Form.MovesRecorded, 0);
  EXPECT_EQ(g.Cell(7, 7), 0);
  EXPECT_EQ(g.Form.Player, 1);
  EXPECT_TRUE(g.Form.VsComputer);
  EXPECT_FALSE(g.Form.EditMode);
  EXPECT_EQ(g.Form.N15.Caption(), "Уровень...(3)");
  EXPECT_FALSE(g.Form.N23.Enabled());
  EXPECT_FALSE(g.Form.N22.Enabled());
  EXPECT_EQ(g.Consistency(), "");
}

// Accepts the dialog without touching a field, so the new game comes entirely from what the dialog
// makes of the old settings. BoardMax is the highest line index: 3 means 4 lines, and the expected
// 6 means 7 lines. The dots row is the counterexample, where 8 lines and level 5 pass through
// unchanged.
TEST(NewGame, EnterAtOnceRaisesTheLinesAndLimitsTheLevel) {
  struct Case {
    std::uint8_t Kind;
    int BoardMax, Level; // of the game before
    int NewBoardMax, NewLevel;
  };
  const Case cases[] = {
      // 4 lines show as 7; level 8 as 5, which a 7-line board allows.
      {KindLines, 3, 8, 6, 5},
      {KindLines, 2, 8, 6, 5},
      {KindDots, 7, 5, 7, 5},
  };
  for (const Case& c : cases) {
    fixture::Game g(c.Kind, c.BoardMax, 3);
    // Level is written directly, past the level command and its limits, so the dialog meets the
    // value as it stands.
    g.Form.Level = static_cast<std::uint8_t>(c.Level);
    g.Host.NewGameScript = PressOk;
    g.Form.N3Click();
    EXPECT_EQ(g.Form.GameKind, c.Kind);
    EXPECT_EQ(g.Form.BoardMax, c.NewBoardMax) << "from BoardMax " << c.BoardMax;
    EXPECT_EQ(g.Form.Level, c.NewLevel) << "from BoardMax " << c.BoardMax;
    EXPECT_EQ(g.Form.N15.Caption(), "Уровень...(" + std::to_string(c.NewLevel) + ")");
  }
}

TEST(NewGame, ALevelTheNewBoardDoesNotAllowIsLowered) {
  // The level field offers 5 until the number of lines has been left; 16 lines allow 4.
  fixture::Game g;
  // The level field is set last and never left before OK, so the 5 is still in it when the dialog
  // is accepted. The limit must therefore be applied on acceptance: level 4 is stored, and Radius
  // becomes 4 / 2 + 1 = 3.
  g.Host.NewGameScript = [](TForm2& d) {
    d.FocusControl(d.SpinEdit3);
    d.SpinEdit3.SetText("5");
    return PressOk(d);
  };
  g.Form.NewGame();
  EXPECT_EQ(g.Form.BoardMax, 15);
  EXPECT_EQ(g.Form.Level, 4);
  EXPECT_EQ(g.Form.Radius, 3);
  EXPECT_EQ(g.Form.N15.Caption(), "Уровень...(4)");
}

// The row length may not exceed the number of lines. The game before had rows of 6, so entering 4
// lines must pull the row length down to 4 as well.
TEST(NewGame, FiveInARowOfFourLinesWithARowOfSix) {
  fixture::Game g(KindLines, 15, 6);
  g.Host.NewGameScript = [](TForm2& d) {
    d.FocusControl(d.SpinEdit2);
    d.SpinEdit2.SetText("4");
    // Leaving the field is what applies the new number of lines to SpinEdit1; its maximum and text
    // are checked right after.
    d.SpinEdit2.Leave();
    EXPECT_EQ(d.SpinEdit1.MaxValue(), 4);
    EXPECT_EQ(d.SpinEdit1.Text(), "4");
    return PressOk(d);
  };
  g.Form.NewGame();
  EXPECT_EQ(g.Form.GameKind, KindLines);
  EXPECT_EQ(g.Form.BoardMax, 3);
  EXPECT_EQ(g.Form.LineLength, 4);
  // Four lines make 16 cells, numbered 0 to 15.
  EXPECT_EQ(g.Form.LastIndex, 15);
  EXPECT_EQ(g.Consistency(), "");
}

// Covers what survives the dialog. Cancel keeps board and scores, while OK always empties the
// board. Scores outlive OK only from five-in-a-row to five-in-a-row, where they run on over
// several games. The finished-row mark is cleared in every case, even after Cancel.
TEST(NewGame, ScoresAndFinishedRowsAfterOkAndCancel) {
  struct Case {
    const char* Name;
    std::uint8_t KindBefore;
    bool Accept;
    int Select; // game chosen in the dialog; -1 leaves it
    bool ScoresKept;
    bool BoardKept;
  };
  const Case cases[] = {
      {"dots, cancelled", KindDots, false, -1, true, true},
      {"dots, accepted", KindDots, true, -1, false, false},
      {"dots to five-in-a-row", KindDots, true, 1, false, false},
      {"five-in-a-row, cancelled", KindLines, false, -1, true, true},
      {"five-in-a-row again", KindLines, true, -1, true, false},
      {"five-in-a-row to dots", KindLines, true, 0, false, false},
  };
  for (const Case& c : cases) {
    fixture::Game g(c.KindBefore, 15, 5);
    // A capture in the dots game, a finished row in five-in-a-row.
    if (c.KindBefore == KindDots) {
      g.PlayPicture(". 1 . / 1 2 1 / . 1 .", 5, 5);
    } else {
      // Five dots of player 1 in a row, without answers from player 2, are possible because Play
      // uses edit mode.
      g.Play({{7, 3, 1}, {7, 4, 1}, {7, 5, 1}, {7, 6, 1}, {7, 7, 1}});
      ASSERT_TRUE(g.Form.LineMade) << c.Name;
    }
    // A copy taken before the dialog, since NewGame may reset the scores in place. Both openings
    // give player 1 exactly one point, so a kept score can be told from a cleared one.
    const auto scores = g.Form.UserInfo.Score;
    ASSERT_EQ(scores[1], 1) << c.Name;
    const int moves = g.Form.MovesPlayed;
    g.Form.UserInfo.PlayerName[1] = "Аня";
    // Differs from the 7 that a new dots game sets, so the check below shows whether the minimum
    // was set again or left alone.
    g.Form.MinBoardMax = 4;

    g.Host.NewGameScript = [&](TForm2& d) {
      if (c.Select >= 0) {
        d.FocusControl(d.ComboBox1);
        d.ComboBox1.Select(c.Select);
      }
      return c.Accept ? PressOk(d) : TModalResult::Cancel;
    };
    g.Form.NewGame();

    EXPECT_FALSE(g.Form.LineMade) << c.Name;
    EXPECT_EQ(g.Form.UserInfo.Score[1], c.ScoresKept ? scores[1] : 0) << c.Name;
    EXPECT_EQ(g.Form.UserInfo.Score[2], c.ScoresKept ? scores[2] : 0) << c.Name;
    EXPECT_EQ(g.Form.MovesPlayed, c.BoardKept ? moves : 0) << c.Name;
    EXPECT_EQ(g.Form.UserInfo.PlayerName[1], "Аня") << c.Name;
    // GameKind is read after the dialog, so this covers dots chosen anew as well as dots kept.
    const bool newDots = c.Accept && g.Form.GameKind == KindDots;
    EXPECT_EQ(g.Form.MinBoardMax, newDots ? 7 : 4) << c.Name;
    if (c.BoardKept) {
      EXPECT_EQ(g.Form.GameKind, c.KindBefore) << c.Name;
      // Some byte must differ from zero, which shows that the dots are still there after Cancel.
      EXPECT_NE(g.Form.Board, std::vector<std::uint8_t>(g.Form.Board.size(), 0)) << c.Name;
    } else {
      EXPECT_EQ(g.Form.Board, std::vector<std::uint8_t>(g.Form.Board.size(), 0)) << c.Name;
    }
  }
}

// The score after Cancel must still agree with the captured cells, because a later recapture
// subtracts from it. Had Cancel cleared the score but left the board, taking the point back would
// start from zero.
TEST(NewGame, CancelledInTheDotsGameTheCapturesStillCount) {
  fixture::Game g;
  g.PlayPicture(". 1 . / 1 2 1 / . 1 .", 5, 5); // player 1 takes (6, 6)
  ASSERT_EQ(g.Form.UserInfo.Score[1], 1);
  g.Form.NewGame(); // cancelled
  EXPECT_EQ(g.Form.UserInfo.Score[1], 1);
  EXPECT_EQ(g.Consistency(), "");
  // Player 2 rings player 1's four dots and frees its own: player 1 loses the point.
  g.Play({{4, 6, 2}, {5, 5, 2}, {6, 4, 2}, {7, 5, 2}, {5, 7, 2}, {6, 8, 2}, {7, 7, 2}, {8, 6, 2}});
  EXPECT_EQ(g.Form.UserInfo.Score[1], 0);
  EXPECT_EQ(g.Form.UserInfo.Score[2], 4);
  EXPECT_EQ(g.Consistency(), "");
}

// Cancel keeps the full row on the board but lifts the end of the game, so the next move is
// accepted.
TEST(NewGame, CancelledAfterARowPlayGoesOn) {
  fixture::Game g(KindLines, 15, 5);
  g.Play({{7, 3, 1}, {7, 4, 1}, {7, 5, 1}, {7, 6, 1}, {7, 7, 1}});
  ASSERT_TRUE(g.Form.GameOver());
  g.Form.NewGame(); // the headless dialog cancels without a script
  EXPECT_FALSE(g.Form.GameOver());
  // Edit mode is off again here, so the button has to belong to the player whose turn it is.
  EXPECT_EQ(g.Form.MakeMove(0, 0, PlayerButton[g.Form.Player]), 1);
  EXPECT_EQ(g.Consistency(), "");
}

// The number of lines is entered while the dialog still shows five-in-a-row, and only then is dots
// chosen. The 5 lines must survive that switch, although BoardMax 4 is below the 7 used elsewhere
// as the dots minimum. The capture at the end shows that such a board is playable.
TEST(NewGame, ASmallDotsBoardFromFiveInARowIsKept) {
  fixture::Game g(KindLines, 15, 5);
  g.Host.NewGameScript = [](TForm2& d) {
    d.FocusControl(d.SpinEdit2);
    d.SpinEdit2.SetText("5");
    d.FocusControl(d.ComboBox1);
    d.ComboBox1.Select(0);
    return PressOk(d);
  };
  g.Form.NewGame();
  EXPECT_EQ(g.Form.GameKind, KindDots);
  EXPECT_EQ(g.Form.BoardMax, 4);
  EXPECT_EQ(g.Form.Level, 3);
  // The picture takes rows and columns 1 to 3, which leaves a free border on a board running from
  // 0 to 4.
  g.PlayPicture(". 1 . / 1 2 1 / . 1 .", 1, 1);
  EXPECT_EQ(g.Form.UserInfo.Score[1], 1);
  EXPECT_EQ(g.Consistency(), "");
}

// ---- Level --------------------------------------------------------------------

TEST(LevelCommand, AsksAgainUntilTheAnswerIsALevelOfThisBoard) {
  // Asked counts the boxes shown. Each answer is used by one box, and a box that finds none left
  // counts as Cancel, so {"5"} on BoardMax 15 gives two boxes: one refused, one cancelled.
  struct Case {
    int BoardMax;
    std::vector<std::string> Answers;
    int Level;
    int Asked;
  };
  // The highest level falls as the board grows: BoardMax 3 takes 8, 15 takes 4 but not 5, and 40
  // takes 3 but not 4. In the long row six answers are refused, among them words, an empty text
  // and a negative number, before the seventh is taken.
  const Case cases[] = {
      {15, {"4"}, 4, 1},   {15, {"2"}, 2, 1},     {15, {"1", "0", "5", "два", "", "-3", "4"}, 4, 7},
      {15, {" 4 "}, 4, 1}, {3, {"9", "8"}, 8, 2}, {40, {"4", "3"}, 3, 2},
      {15, {"5"}, 3, 2}, // refused, then Cancel keeps the level
      {15, {}, 3, 1},    // Cancel
  };
  for (const Case& c : cases) {
    fixture::Game g(KindDots, c.BoardMax);
    // Fixes the starting level, because the cancelled cases expect exactly this value back.
    g.Form.Level = 3;
    g.Host.InputAnswers.assign(c.Answers.begin(), c.Answers.end());
    g.Form.N15.Click();
    EXPECT_EQ(g.Form.Level, c.Level) << "board " << c.BoardMax;
    EXPECT_EQ(CountEvents(g.Host, headless::Event::InputBox), c.Asked) << "board " << c.BoardMax;
    // Integer division: level 3 gives radius 2, level 4 gives 3, level 8 gives 5.
    EXPECT_EQ(g.Form.Radius, c.Level / 2 + 1);
    EXPECT_EQ(g.Form.N15.Caption(), "Уровень...(" + std::to_string(c.Level) + ")");
  }
}

// The event's text joins title, prompt and preset answer with bars. The prompt's range depends on
// the board, 2 to 8 for BoardMax 3, and the preset is the current level.
TEST(LevelCommand, InputBoxTexts) {
  fixture::Game g(KindDots, 3);
  g.Form.Level = 6;
  g.Form.N15Click();
  ASSERT_EQ(g.Host.Events.size(), 1u);
  EXPECT_EQ(g.Host.Events[0].Text,
            " Выбор уровня сложности |Введите уровень сложности(от 2 до 8)|6");
}

// ---- Renaming ------------------------------------------------------------------

TEST(RenameCommand, RenamesThePlayerToMove) {
  struct Case {
    std::vector<std::string> Answers;
    const char* Name;
  };
  const Case cases[] = {
      {{"Петя"}, "Петя"},
      {{""}, ""},      // an empty answer is a name too
      {{}, "Игрок 2"}, // Cancel
  };
  for (const Case& c : cases) {
    fixture::Game g;
    // One move by player 1 passes the turn, so the command has to ask for player 2's name and
    // leave player 1's alone.
    g.Play({{7, 7, 1}});
    g.Host.InputAnswers.assign(c.Answers.begin(), c.Answers.end());
    g.Form.N4.Click();
    // Stops the test when no box was shown, as back() on an empty list would be undefined.
    ASSERT_EQ(CountEvents(g.Host, headless::Event::InputBox), 1);
    EXPECT_EQ(g.Host.Events.back().Text,
              " Смена имени |Введите новое имя (старое:Игрок 2)|Игрок 2");
    EXPECT_EQ(g.Form.UserInfo.PlayerName[2], c.Name);
    EXPECT_EQ(g.Form.UserInfo.PlayerName[1], "Игрок 1");
  }
}

// Tries both ways in, the disabled menu item and a direct call of its handler. An answer is
// waiting in the queue, so a box opened by mistake would also change the name.
TEST(RenameCommand, NothingInEditMode) {
  fixture::Game g;
  g.Form.N7Click();
  ASSERT_TRUE(g.Form.EditMode);
  EXPECT_FALSE(g.Form.N4.Enabled());
  g.Host.InputAnswers = {"Петя"};
  g.Form.N4.Click();
  g.Form.N4Click(); // the handler itself refuses too
  EXPECT_EQ(CountEvents(g.Host, headless::Event::InputBox), 0);
  EXPECT_EQ(g.Form.UserInfo.PlayerName[1], "Игрок 1");
}

// ---- Help -----------------------------------------------------------------------

TEST(HelpCommand, OpensTheTextNamedLikeTheProgram) {
  struct Case {
    const char* Program;
    const char* Help;
  };
  // Only the last extension is replaced: "my.game.exe" leads to "my.game.txt", and a name without
  // one just gains ".txt".
  const Case cases[] = {
      {"gorvel", "gorvel.txt"},
      {"gorvel.bin", "gorvel.txt"},
      {"go", "go.txt"}, // shorter than an extension
      {"my.game.exe", "my.game.txt"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    fixture::Game g;
    const std::string help = dir.Touch(c.Help);
    g.Host.Program = (dir.Path / c.Program).string();
    std::vector<std::string> opened;
    // Returning true tells the command that the text was shown, so no message may follow.
    g.Host.DocumentOpener = [&](const std::string& path) {
      opened.push_back(path);
      return true;
    };
    g.Form.N6.Click();
    EXPECT_EQ(opened, std::vector<std::string>{help}) << c.Program;
    EXPECT_TRUE(g.Host.Messages.empty()) << c.Program;
  }
}

// An installed program stands in bin/ and its help in the data folder beside bin/.
TEST(HelpCommand, AnInstalledProgramFindsItsHelpInTheDataFolder) {
  const std::string fromProgram = GORVEL_HELP_FROM_PROGRAM;
  ASSERT_FALSE(fromProgram.empty()) << "the build names no data folder";
  // The build gives the data folder relative to the program's folder. Normalizing folds the ".."
  // away: "../share/x" seen from bin becomes "share/x/gorvel.txt".
  const std::string installedHelp =
      (std::filesystem::path("bin") / fromProgram / "gorvel.txt").lexically_normal().string();
  // A path still starting with ".." would make Touch write outside the TempDir, where nothing
  // removes the file afterwards.
  ASSERT_EQ(installedHelp.rfind("..", 0), std::string::npos)
      << "the data folder lies outside the installed tree";
  struct Case {
    const char* Name;
    const char* Program;
    std::vector<std::string> Files;
    std::string Opened; // empty: nothing is opened and the message is shown
  };
  // In the last row both files lie near the right places, one a folder too high and one under
  // another name, and neither may be opened.
  const Case cases[] = {
      {"OnlyInstalled", "bin/gorvel", {installedHelp}, installedHelp},
      {"BesideWins", "bin/gorvel", {installedHelp, "bin/gorvel.txt"}, "bin/gorvel.txt"},
      // The installed text keeps the program's first name, whatever the program is
      // called now.
      {"RenamedProgram", "bin/gorvel-test", {installedHelp}, installedHelp},
      {"NeitherThere", "bin/gorvel", {"gorvel.txt", "bin/other.txt"}, ""},
  };
  for (const Case& c : cases) {
    TempDir dir;
    for (const std::string& file : c.Files) {
      dir.Touch(file);
    }
    fixture::Game g;
    const std::string program = c.Program;
    g.Host.Program = (dir.Path / program).string();
    // The installed path depends on the program's folder but not its name, so "gorvel-test" yields
    // the same file as "gorvel". It is computed whether or not the file exists.
    EXPECT_EQ(TForm1::InstalledHelpFile(g.Host.Program), (dir.Path / installedHelp).string())
        << c.Name;
    std::vector<std::string> opened;
    g.Host.DocumentOpener = [&](const std::string& path) {
      opened.push_back(path);
      return true;
    };
    g.Form.N6Click();
    if (c.Opened.empty()) {
      EXPECT_TRUE(opened.empty()) << c.Name;
      // The message names the path beside the program even though the data folder was searched
      // too.
      const std::string beside = (dir.Path / program).replace_extension(".txt").string();
      EXPECT_EQ(g.Host.Messages,
                std::vector<std::string>{"Файл справки \"" + beside + "\" не найден"})
          << c.Name;
    } else {
      EXPECT_EQ(opened, std::vector<std::string>{(dir.Path / c.Opened).string()}) << c.Name;
      EXPECT_TRUE(g.Host.Messages.empty()) << c.Name;
    }
  }
}

TEST(HelpCommand, MissingFileIsReported) {
  TempDir dir;
  dir.Touch("bin/other.txt");
  // A folder is no help file, neither beside the program nor in the data folder.
  std::filesystem::create_directories(dir.Path / "bin" / "gorvel.txt");
  // Puts a folder at the exact path of the installed text, so a mere check that the path exists
  // would wrongly succeed in both places.
  std::filesystem::create_directories(
      TForm1::InstalledHelpFile((dir.Path / "bin" / "gorvel").string()));
  fixture::Game g;
  g.Host.Program = (dir.Path / "bin" / "gorvel").string();
  bool opened = false;
  // The assignment serves as the return value too, so an unexpected call is recorded and reported
  // as success.
  g.Host.DocumentOpener = [&](const std::string&) { return opened = true; };
  g.Form.N6Click();
  EXPECT_FALSE(opened);
  EXPECT_EQ(g.Host.Messages,
            std::vector<std::string>{"Файл справки \"" +
                                     (dir.Path / "bin" / "gorvel.txt").string() + "\" не найден"});
}

// The file exists this time, but the opener returns false. The user gets the same message as for a
// missing file.
TEST(HelpCommand, AFileThatCannotBeShownIsReported) {
  TempDir dir;
  const std::string help = dir.Touch("gorvel.txt");
  fixture::Game g;
  g.Host.Program = (dir.Path / "gorvel").string();
  // The platform could neither start a viewer nor read the file itself.
  g.Host.DocumentOpener = [](const std::string&) { return false; };
  g.Form.N6Click();
  EXPECT_EQ(g.Host.Messages, std::vector<std::string>{"Файл справки \"" + help + "\" не найден"});
}

// Ties the help text to the menu: an item added or renamed without a matching change in the text
// fails here. Both the source copy and the one the build puts out are checked, so an outdated copy
// is noticed as well.
TEST(HelpCommand, TheHelpTextCoversEveryCommand) {
  // The build puts the text beside the programs, where the command looks for it.
  for (const std::string& path : {std::string(GORVEL_SOURCE_DIR) + "/data/gorvel.txt",
                                  std::string(GORVEL_BINARY_DIR) + "/gorvel.txt"}) {
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    std::stringstream text;
    text << in.rdbuf();
    const std::string help = text.str();

    fixture::Game g;
    for (const vcl::TMenuItem* top : g.Form.MainMenu1) {
      // Takes the top entry and its direct children; deeper submenus are not followed.
      std::vector<const vcl::TMenuItem*> items = {top};
      items.insert(items.end(), top->Items().begin(), top->Items().end());
      for (const vcl::TMenuItem* item : items) {
        if (item->IsSeparator()) {
          continue;
        }
        std::string caption = item->Caption();
        // This caption carries the current level, as in "Уровень...(3)", so only its fixed word is
        // looked up.
        if (item == &g.Form.N15) {
          caption = "Уровень";
        }
        // The ampersand marks the shortcut letter in a caption and would break the search in plain
        // text.
        std::erase(caption, '&');
        EXPECT_NE(help.find(caption), std::string::npos) << path << ": " << caption;
      }
    }
    for (const char* word : {"Lines=", "BoardSize=", "!Gorvel v0.1", "gvl", "krn", "F1", "F9"}) {
      EXPECT_NE(help.find(word), std::string::npos) << path << ": " << word;
    }
  }
}

// ---- About ----------------------------------------------------------------------

TEST(AboutCommand, ShowsOnlyWhatTheBuildKnows) {
  // The version and licence lines appear in each case. The toolkit, author and contact lines are
  // left out when their detail is empty, with no blank line in their place.
  const std::vector<std::string> head = {"Gorvel v0.35.020", "Библиотека Qt 6.4.2",
                                         "Свободная программа, лицензия", "GPL-3.0-or-later"};
  const std::vector<std::string> contact = {"Сведения об ошибках ,", "замечания и пожелания",
                                            "просьба отправлять на", "mailto:me@example.net"};
  struct Case {
    AboutDetails Details;
    std::vector<std::string> Lines;
  };
  auto join = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // The fields are toolkit, author and contact, in that order. When both are given, the author's
  // line comes before the contact lines.
  const Case cases[] = {
      {{"Qt 6.4.2", "", ""}, head},
      {{"Qt 6.4.2", "Иван Петров", ""}, join(head, {"Автор Иван Петров"})},
      {{"Qt 6.4.2", "", "me@example.net"}, join(head, contact)},
      {{"Qt 6.4.2", "Иван Петров", "me@example.net"},
       join(join(head, {"Автор Иван Петров"}), contact)},
      {{"", "", ""}, {"Gorvel v0.35.020", "Свободная программа, лицензия", "GPL-3.0-or-later"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Details.Author + "|" + c.Details.Contact + "|" + c.Details.Toolkit);
    const std::vector<std::string> lines = SplitLines(AboutText(c.Details));
    // Must stop the test on a mismatch, because the loop indexes both lists with the same i.
    ASSERT_EQ(lines.size(), c.Lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string line = lines[i];
      // Cuts the padding off before comparing. For a line of blanks only, npos + 1 wraps to 0 and
      // the text is empty.
      const std::string text = line.substr(0, line.find_last_not_of(' ') + 1);
      EXPECT_EQ(text, c.Lines[i]);
      // Padded to 22 characters; a longer line is left as it is.
      EXPECT_EQ(CodePoints(line), std::max<std::size_t>(CodePoints(text), 22)) << line;
    }
  }
}

// The wording is covered by the test above; this one checks that the menu item hands AboutText the
// host's toolkit version and the author and contact set by the build.
TEST(AboutCommand, TheMenuShowsTheBoxOfThisBuild) {
  fixture::Game g;
  g.Form.N5.Click();
  ASSERT_EQ(g.Host.Messages.size(), 1u);
  EXPECT_EQ(g.Host.Messages[0],
            AboutText({g.Host.ToolkitVersion(), GORVEL_TEST_AUTHOR, GORVEL_TEST_CONTACT}));
}

// ---- "&?" -----------------------------------------------------------------------

TEST(HelpMenu, ItsOwnShortcutDoesNothing) {
  // The move gives the test a state that could change: a dot on the board and player 2 to move.
  // The counts and the board copy are taken after it, so any difference comes from the click.
  fixture::Game g;
  g.Play({{7, 7, 1}});
  const auto board = g.Form.Board;
  const auto events = g.Host.Events.size();
  // With no handler attached, Click has nothing to call; the checks below confirm that it neither
  // opens a dialog nor makes a move.
  ASSERT_FALSE(g.Form.N2.OnClick);
  g.Form.N2.Click();
  EXPECT_EQ(g.Host.Events.size(), events);
  EXPECT_EQ(g.Form.Board, board);
  EXPECT_EQ(g.Form.MovesPlayed, 1);
  EXPECT_EQ(g.Form.Player, 2);
}
