// The settings kept between runs, through the window's commands and a store in memory:
// what is remembered, what a bad store gives, and that the command line's file wins.

#include "support/Fixture.h"
#include "ui/NewGameDialog.h"
#include "ui/Settings.h"
#include "ui/headless/Headless.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

using vcl::TModalResult;

// One run of the program on the store, started as the program starts.
struct Session {
  // The store and the arguments must be in the host before FormCreate, which reads both. The store
  // is held by pointer, so it has to outlive the session; that is also what lets several sessions
  // share it, one after another, as restarts.
  explicit Session(headless::MemorySettings& store, std::vector<std::string> args = {}) {
    Host.SettingsStore = &store;
    Host.Args = std::move(args);
    Form.FormCreate();
  }
  // Declared before the form, which is built on it and must be destroyed first.
  headless::HeadlessPlatform Host;
  TForm1 Form{Host};
};

// Plays the user in the new game dialog: a lines game on ten lines, four in a row, level 5. Ten
// lines become a BoardMax of 9, the index of the last line. If the button leaves no result, the
// dialog counts as cancelled.
TModalResult NewLinesGame(TForm2& d) {
  d.ComboBox1.Select(1);
  d.FocusControl(d.SpinEdit2);
  d.SpinEdit2.SetText("10");
  d.FocusControl(d.SpinEdit1);
  d.SpinEdit1.SetText("4");
  d.FocusControl(d.SpinEdit3);
  d.SpinEdit3.SetText("5");
  d.Button2.Click();
  return d.ModalResult.value_or(TModalResult::Cancel);
}

TEST(Settings, EverySettingComesBackAfterARestart) {
  headless::MemorySettings store;
  int width = 0;
  {
    // The inner scope ends the first run completely before the second one starts on the same
    // store.
    Session first(store);
    first.Host.NewGameScript = NewLinesGame;
    first.Form.N3.Click();
    first.Host.FileAnswers = {"/opt/engines/pbrain-test"};
    first.Form.ProgramOpponentClick();
    // With the computer off nobody answers the move made below, so the turn passes to the second
    // player and the name box asks for that name.
    first.Form.N14.Click(); // against the computer off
    first.Host.InputAnswers = {"Маша"};
    first.Form.N4.Click();
    // The name box names the player to move: the second after a dot, taken back.
    first.Form.BoardClick(2, 2, 0);
    first.Host.InputAnswers = {"Петя"};
    first.Form.N4.Click();
    // Takes the move back; it was made only to reach the second player's name.
    first.Form.N18.Click();
    first.Form.NCoordinates.Click();
    first.Form.NMoveNumbers.Click();
    first.Form.N26.Click();
    first.Form.N26.Click();
    first.Form.StrongItem.Click();
    // The time is typed in seconds, with a comma allowed, and kept in milliseconds: 2,5 becomes
    // 2500.
    first.Host.InputAnswers = {"2,5"};
    first.Form.StrongTimeItem.Click();
    first.Form.NEnglish.Click();
    // Set after the last command, so only the closing of the run can write it to the store.
    first.Host.Place = std::make_pair(120, 80);
    width = first.Form.image1.Width();
    EXPECT_TRUE(first.Form.FormClose());
    EXPECT_TRUE(first.Host.Messages.empty());
  }
  EXPECT_EQ(store.Values.at("game/kind"), "1");
  EXPECT_EQ(store.Values.at("window/place"), "120,80");
  // Every setting of the table was changed, so that each is seen to come back.
  {
    // A run on an empty store supplies the form from which each default is taken.
    headless::MemorySettings none;
    Session defaults(none);
    // Walks the whole table, so a setting added there without a change to it in the first run
    // fails here instead of going untested.
    for (const settings::TSetting& setting : settings::All()) {
      EXPECT_NE(store.Values.at(setting.Key), setting.Default(defaults.Form)) << setting.Key;
    }
  }

  Session second(store);
  const TForm1& f = second.Form;
  EXPECT_EQ(f.GameKind, KindLines);
  EXPECT_EQ(f.BoardMax, 9);
  EXPECT_EQ(f.LineLength, 4);
  EXPECT_EQ(f.Level, 5);
  EXPECT_EQ(f.N15.Caption(), "Уровень...(5)");
  EXPECT_FALSE(f.VsComputer);
  EXPECT_FALSE(f.N14.Checked());
  EXPECT_EQ(f.UserInfo.PlayerName[1], "Маша");
  EXPECT_EQ(f.UserInfo.PlayerName[2], "Петя");
  EXPECT_TRUE(f.ShowCoordinates);
  EXPECT_TRUE(f.NCoordinates.Checked());
  EXPECT_TRUE(f.ShowMoveNumbers);
  EXPECT_TRUE(f.NMoveNumbers.Checked());
  EXPECT_EQ(second.Form.HostedEngine().Program(), "/opt/engines/pbrain-test");
  EXPECT_TRUE(f.ProgramOpponentItem.Checked());
  // Two steps up from 450; the edge labels' room is beside the image.
  EXPECT_EQ(width, 510);
  EXPECT_EQ(f.image1.Width(), 510);
  EXPECT_EQ(f.image1.Height(), 510);
  EXPECT_GT(f.LabelBand(), 0);
  // The status bar spans the image and a label band on both sides, while the remembered size is
  // that of the image alone.
  EXPECT_EQ(f.StatusBar1.Width(), 510 + 2 * f.LabelBand());
  EXPECT_EQ(second.Host.CurrentLanguage, vcl::TLanguage::English);
  EXPECT_TRUE(f.NEnglish.Checked());
  EXPECT_EQ(second.Host.Place, std::make_pair(120, 80));
  // The strong opponent plays the computer's moves again, for its time remembered.
  EXPECT_TRUE(f.StrongOpponent);
  EXPECT_TRUE(f.StrongItem.Checked());
  // The flag is not enough: the function that answers for the computer must be installed again at
  // start.
  EXPECT_TRUE(static_cast<bool>(f.ComputerAnswer));
  EXPECT_EQ(f.StrongTimeMs, 2500);
  // The board was made for the size remembered: ten lines across the bigger image.
  EXPECT_EQ(f.CellStep, (510 - 20) / 9);
  EXPECT_TRUE(second.Host.Messages.empty());
  // Another restart gives the same: the labels' room is not added again and again.
  EXPECT_TRUE(second.Form.FormClose());
  Session third(store);
  EXPECT_EQ(third.Form.image1.Width(), width);
  EXPECT_EQ(third.Form.CellStep, f.CellStep);
}

TEST(Settings, EachChangeIsWrittenAtOnceAndWhole) {
  headless::MemorySettings store;
  Session run(store);
  EXPECT_EQ(store.Saves, 0) << "starting is no change";
  // The rows share one run and build on each other: edit mode turns the computer off before the
  // next row turns it on, and the strong opponent is switched on before it is switched off. Keep
  // their order.
  const struct {
    const char* what;
    std::function<void()> change;
    const char* key;
    const char* value;
  } rows[] = {
      {"level",
       [&] {
         run.Host.InputAnswers = {"4"};
         run.Form.N15.Click();
       },
       "game/level", "4"},
      {"edit mode", [&] { run.Form.N7.Click(); }, "game/computer", "false"},
      {"computer", [&] { run.Form.N14.Click(); }, "game/computer", "true"},
      {"name",
       [&] {
         run.Host.InputAnswers = {"Петя"};
         run.Form.N4.Click();
       },
       "players/first", "Петя"},
      {"smaller", [&] { run.Form.N27.Click(); }, "view/size", "420"},
      {"strong opponent", [&] { run.Form.StrongItem.Click(); }, "game/strong", "true"},
      {"strong time",
       [&] {
         run.Host.InputAnswers = {"0,5"};
         run.Form.StrongTimeItem.Click();
       },
       "game/strong_ms", "500"},
      {"strong opponent off", [&] { run.Form.StrongItem.Click(); }, "game/strong", "false"},
      {"coordinates", [&] { run.Form.NCoordinates.Click(); }, "view/coordinates", "true"},
      {"move numbers", [&] { run.Form.NMoveNumbers.Click(); }, "view/numbers", "true"},
      {"language", [&] { run.Form.NEnglish.Click(); }, "view/language", "en"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const int before = store.Saves;
    row.change();
    // Exactly one save for a change, even where a command touches several things in the window.
    EXPECT_EQ(store.Saves, before + 1);
    EXPECT_EQ(store.Values.at(row.key), row.value);
    // The very first change already fills in every key, not just its own.
    EXPECT_EQ(store.Values.size(), settings::All().size());
  }
}

TEST(Settings, ABadValueOfEachKeyGivesItsDefaultAndOneMessage) {
  // Values of the wrong form and values out of range. Some sit right at the edge: 99 and 60001
  // fall just outside the 100 to 60000 milliseconds that the time command accepts. The
  // twenty-digit number is too big for a 64-bit integer, so overflow must be refused like any
  // other bad value.
  const struct {
    const char* key;
    const char* value;
  } rows[] = {
      {"game/kind", "2"},        {"game/kind", "dots"},
      {"game/lines", "2"},       {"game/lines", "65"},
      {"game/lines", "16x"},     {"game/lines", ""},
      {"game/row", "7"},         {"game/level", "1"},
      {"game/level", "9"},       {"game/computer", "yes"},
      {"players/first", "a\nb"}, {"view/size", "19"},
      {"view/size", "450.5"},    {"view/language", "de"},
      {"window/place", "10;20"}, {"game/lines", "99999999999999999999"},
      {"game/strong", "1"},      {"game/strong_ms", "99"},
      {"view/coordinates", "1"}, {"view/numbers", "on"},
      {"game/engine", "a\nb"},   {"game/strong_ms", "60001"},
      {"game/strong_ms", "1s"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.key) + "=" + row.value);
    headless::MemorySettings store;
    store.Values = {{"game/level", "4"}, {"players/second", "Вася"}};
    // Written over the good values, so in the level rows the bad level replaces the 4, while the
    // second name stays good in every row.
    store.Values[row.key] = row.value;
    Session run(store);
    // Stops the test here if there is no message, since the next lines index the first one.
    ASSERT_EQ(run.Host.Messages.size(), 1u);
    // The message has to name both the bad key and the place of the store, so that the user can
    // find it.
    EXPECT_NE(run.Host.Messages[0].find(row.key), std::string::npos) << run.Host.Messages[0];
    EXPECT_NE(run.Host.Messages[0].find(store.Location()), std::string::npos);
    // The default for what is bad, the stored value for the rest.
    const TForm1& f = run.Form;
    EXPECT_EQ(f.GameKind, KindDots);
    EXPECT_EQ(f.BoardMax, 15);
    EXPECT_EQ(f.LineLength, 5);
    // Level falls back to 3 only where the level itself is bad; in the other rows the stored 4
    // must survive.
    EXPECT_EQ(f.Level, std::string(row.key) == "game/level" ? 3 : 4);
    EXPECT_TRUE(f.VsComputer);
    EXPECT_EQ(f.UserInfo.PlayerName[1], "Игрок 1");
    EXPECT_EQ(f.UserInfo.PlayerName[2], "Вася");
    EXPECT_EQ(f.image1.Width(), 450);
    EXPECT_EQ(run.Host.CurrentLanguage, vcl::TLanguage::Russian);
    EXPECT_FALSE(run.Host.Place.has_value());
    EXPECT_FALSE(f.StrongOpponent);
    EXPECT_FALSE(f.StrongItem.Checked());
    EXPECT_EQ(f.StrongTimeMs, 1000);
    EXPECT_FALSE(f.ShowCoordinates);
    EXPECT_FALSE(f.ShowMoveNumbers);
    EXPECT_EQ(run.Form.HostedEngine().Program(), "");
    // The next change writes the store anew, whole and good.
    run.Form.N14.Click();
    EXPECT_EQ(store.Values.size(), settings::All().size());
    Session again(store);
    // The streamed text is evaluated only when the check fails, so the index is not applied to an
    // empty list.
    EXPECT_TRUE(again.Host.Messages.empty()) << again.Host.Messages[0];
  }
}

TEST(Settings, AStoreThatCannotBeReadGivesTheDefaultsAndSaysSo) {
  const struct {
    vcl::TSettingsStore::TLoad failure;
    const char* said;
  } rows[] = {
      {vcl::TSettingsStore::TLoad::Unreadable, "не читается"},
      {vcl::TSettingsStore::TLoad::Malformed, "испорчен"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.said);
    headless::MemorySettings store;
    // A good value that must not be used: a failed load gives level 3, not this 4.
    store.Values = {{"game/level", "4"}};
    store.Failure = row.failure;
    Session run(store);
    ASSERT_EQ(run.Host.Messages.size(), 1u);
    EXPECT_NE(run.Host.Messages[0].find(row.said), std::string::npos) << run.Host.Messages[0];
    EXPECT_EQ(run.Form.Level, 3);
    run.Form.N14.Click();
    // A successful save clears the failure in the memory store, so this shows that the bad store
    // did not stop the window from writing.
    EXPECT_FALSE(store.Failure.has_value()) << "the next change rewrites it";
    EXPECT_EQ(store.Values.at("game/computer"), "false");
  }
}

TEST(Settings, AStoreThatCannotBeWrittenCostsOnlyTheRemembering) {
  headless::MemorySettings store;
  store.Writable = false;
  Session run(store);
  // Two clicks bring the setting back to on. Each of them tries to save, as do the level change
  // and the closing below, yet only the first failure may speak.
  run.Form.N14.Click();
  run.Form.N14.Click();
  run.Host.InputAnswers = {"4"};
  run.Form.N15.Click();
  // Said once, and the game goes on as it would.
  ASSERT_EQ(run.Host.Messages.size(), 1u);
  EXPECT_NE(run.Host.Messages[0].find("не будут запомнены"), std::string::npos);
  EXPECT_EQ(run.Form.Level, 4);
  EXPECT_TRUE(run.Form.VsComputer);
  EXPECT_TRUE(run.Form.FormClose());
  EXPECT_EQ(run.Host.Messages.size(), 1u);
}

TEST(Settings, TheCommandLineFileWinsOverTheRememberedBoard) {
  // The process number keeps test runs going on at the same time from sharing the file.
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("gorvel-settings-" + std::to_string(getpid()) + ".krn");
  {
    // Binary mode keeps the line ends exactly as written, and the scope closes the file before the
    // program opens it.
    std::ofstream out(file, std::ios::binary);
    out << "!Gorvel v0.1\r\nLines=4\r\nBoardSize=9\r\n#a - b\r\n1:3,3\r\n";
  }
  headless::MemorySettings store;
  // The remembered board disagrees with the file in kind and size, so it is plain which one won.
  store.Values = {
      {"game/kind", "0"}, {"game/lines", "20"}, {"game/level", "2"}, {"game/computer", "false"}};
  Session run(store, {file.string()});
  // FormCreate has already read the file inside the constructor, so it can go before the checks,
  // and a failed check leaves nothing behind.
  std::filesystem::remove(file);
  EXPECT_TRUE(run.Host.Messages.empty());
  EXPECT_EQ(run.Form.GameKind, KindLines);
  EXPECT_EQ(run.Form.BoardMax, 9);
  EXPECT_EQ(run.Form.LineLength, 4);
  EXPECT_EQ(run.Form.MovesPlayed, 1);
  // What the file does not hold stays as remembered.
  EXPECT_EQ(run.Form.Level, 2);
  EXPECT_FALSE(run.Form.VsComputer);
}

TEST(Settings, ResetGivesTheDefaultsAndKeepsTheGame) {
  headless::MemorySettings store;
  store.Values = {{"game/level", "2"},    {"game/computer", "false"}, {"players/first", "Маша"},
                  {"view/size", "540"},   {"game/strong", "true"},    {"game/strong_ms", "3000"},
                  {"view/language", "en"}};
  Session run(store);
  // Makes sure the stored values really took effect; otherwise the reset would have nothing to
  // undo.
  ASSERT_TRUE(run.Form.StrongOpponent);
  ASSERT_EQ(run.Form.StrongTimeMs, 3000);
  // The computer is off in this store, so the move gets no answer and the count stays at one.
  run.Form.N25Click(); // a move on the board
  ASSERT_EQ(run.Form.MovesPlayed, 1);
  run.Form.NResetSettings.Click();
  // Reset empties the store instead of writing the defaults into it, although the window's
  // settings change on the way.
  EXPECT_TRUE(store.Values.empty());
  EXPECT_EQ(run.Form.Level, 3);
  EXPECT_TRUE(run.Form.VsComputer);
  EXPECT_EQ(run.Form.UserInfo.PlayerName[1], "Игрок 1");
  EXPECT_EQ(run.Form.image1.Width(), 450);
  EXPECT_EQ(run.Host.CurrentLanguage, vcl::TLanguage::Russian);
  EXPECT_FALSE(run.Form.StrongOpponent);
  EXPECT_FALSE(run.Form.StrongItem.Checked());
  EXPECT_FALSE(static_cast<bool>(run.Form.ComputerAnswer));
  EXPECT_EQ(run.Form.StrongTimeMs, 1000);
  EXPECT_EQ(run.Form.MovesPlayed, 1);
  // The image shrinks from 540 to 450 with a move on the board, and the game's own check must
  // still find nothing wrong.
  EXPECT_EQ(run.Form.CheckConsistency(), "");
}

TEST(Settings, WithoutAStoreNothingIsReadOrWritten) {
  // gorvel-cli's platform has none: every run starts from the defaults.
  fixture::Game g;
  EXPECT_EQ(g.Host.Settings(), nullptr);
  // A change with no store to write to is not a failed save, so no message appears.
  g.Form.N14.Click();
  EXPECT_TRUE(g.Host.Messages.empty());
}

} // namespace
