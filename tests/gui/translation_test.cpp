// The interface in English and back in Russian: the catalogue's translation built into
// the program, the language of the locale, and the window's texts in both.

#include "GuiFixture.h"
#include "text/Texts.h"
#include "ui/NewGameDialog.h"
#include "ui/qt/QtTranslation.h"

#include <QMenuBar>
#include <QRegularExpression>
#include <QTranslator>

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

namespace {

using gui::Window;

// Returns a set, so a translation may reorder or repeat its arguments: "%2 of %1" and "%1, %2, %1"
// both give {%1, %2}. One digit is matched, so "%10" counts as "%1".
std::set<QString> Placeholders(const QString& text) {
  static const QRegularExpression pattern(QStringLiteral("%[1-9]"));
  std::set<QString> found;
  for (auto it = pattern.globalMatch(text); it.hasNext();) {
    found.insert(it.next().captured());
  }
  return found;
}

TEST(Translation, EveryTextOfTheCatalogueHasEnglish) {
  QTranslator english;
  ASSERT_TRUE(qtui::Translations::LoadEnglish(english));
  for (const txt::TText* text : txt::All) {
    SCOPED_TRACE(std::string(text->Context) + ": " + text->Source);
    const QString source = QString::fromUtf8(text->Source);
    const QString translated = english.translate(text->Context, text->Source);
    // An assertion, since the comparisons below would mean nothing for a missing translation; it
    // ends the whole test at the first such text.
    ASSERT_FALSE(translated.isEmpty()) << "no English";
    // The English takes the same arguments, and a menu item keeps its accelerator.
    EXPECT_EQ(Placeholders(translated), Placeholders(source));
    // Compares only whether there is an ampersand, not where it stands, since the accelerator
    // letter may differ between the languages.
    EXPECT_EQ(translated.count(QLatin1Char('&')) > 0, source.count(QLatin1Char('&')) > 0);
    // Lines that the about box pads, and leading blanks of messages, are kept.
    EXPECT_EQ(translated.startsWith(QLatin1Char(' ')), source.startsWith(QLatin1Char(' ')));
    EXPECT_EQ(translated.count(QLatin1Char('\n')), source.count(QLatin1Char('\n')));
  }
}

// The language part decides, not the region: "ru_UA" gives Russian, "de_DE.UTF-8" English. Names
// that carry no language ("C", "POSIX", the empty one) fall to Russian.
TEST(Translation, TheLanguageFollowsTheLocale) {
  const struct {
    const char* name;
    vcl::TLanguage language;
  } rows[] = {
      {"en_US.UTF-8", vcl::TLanguage::English},
      {"en_GB", vcl::TLanguage::English},
      {"en", vcl::TLanguage::English},
      {"de_DE.UTF-8", vcl::TLanguage::English},
      {"ru_RU.UTF-8", vcl::TLanguage::Russian},
      {"ru_UA", vcl::TLanguage::Russian},
      {"ru", vcl::TLanguage::Russian},
      {"C", vcl::TLanguage::Russian},
      {"C.UTF-8", vcl::TLanguage::Russian},
      {"POSIX", vcl::TLanguage::Russian},
      {"", vcl::TLanguage::Russian},
      {"sr_RS@latin", vcl::TLanguage::English},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(qtui::LanguageOfLocaleName(QString::fromLatin1(row.name)), row.language) << row.name;
  }
}

// The ampersands stay in the titles, so a comparison covers the accelerators as well.
std::vector<std::string> MenuBarTitles(const Window& w) {
  std::vector<std::string> titles;
  for (const QAction* action : w.Main.menuBar()->actions()) {
    titles.push_back(action->text().toStdString());
  }
  return titles;
}

// Every caption under the menu bar, with its key, as the user reads them.
std::vector<std::string> AllActionTexts(const QMenu& menu) {
  std::vector<std::string> texts;
  for (const QAction* action : menu.actions()) {
    texts.push_back(action->text().toStdString());
    if (action->menu() != nullptr) {
      // Depth first: a submenu's texts follow directly after its own title, which keeps the order
      // of the list fixed.
      const std::vector<std::string> below = AllActionTexts(*action->menu());
      texts.insert(texts.end(), below.begin(), below.end());
    }
  }
  return texts;
}

// The titles come first, then the contents of each menu in turn. Two lists taken from the same
// window can therefore be compared whole with ==.
std::vector<std::string> AllActionTexts(const Window& w) {
  std::vector<std::string> texts = MenuBarTitles(w);
  for (const QAction* action : w.Main.menuBar()->actions()) {
    if (action->menu() != nullptr) {
      const std::vector<std::string> below = AllActionTexts(*action->menu());
      texts.insert(texts.end(), below.begin(), below.end());
    }
  }
  return texts;
}

TEST(Translation, TheWindowSpeaksEnglishAndComesBackToRussianAsItWas) {
  Window w;
  // Taken before any switch, as the reference for the way back; the assertion on the status text
  // below confirms that the window started in Russian.
  const std::vector<std::string> russian = AllActionTexts(w);
  QTest::mouseMove(w.Main.BoardWidget(), w.CellPixel(3, 5));
  const std::string russianStatus = w.StatusText();
  const std::string russianOverlay = w.OverlayText();
  ASSERT_EQ(russianStatus, "Позиция: 3,5");

  w.Form.NEnglish.Click();
  EXPECT_TRUE(w.Form.NEnglish.Checked());
  EXPECT_FALSE(w.Form.NRussian.Checked());
  EXPECT_EQ(MenuBarTitles(w),
            (std::vector<std::string>{"&File", "&Game", "&Moves", "&View", "&?", "&Stop"}));
  const std::vector<std::string> english = AllActionTexts(w);
  // A sample of captions, each with the key after its tab. The language items keep their own
  // names, so "Русский" is expected in the English menu too.
  for (const char* expected :
       {"Level...(3)\tF8", "&Forward\tSpace", "Forward half a mo&ve\tShift+Space", "Bigger\tNum +",
        "&About\tShift+F1", "Language", "Русский", "English"}) {
    EXPECT_NE(std::find(english.begin(), english.end(), expected), english.end()) << expected;
  }
  // The default names follow the language; the status bar too.
  EXPECT_EQ(w.Form.UserInfo.PlayerName[1], "Player 1");
  EXPECT_EQ(w.OverlayText(), "0:0 To move: Player 1");
  // A different cell from the one before, so that a status text left over from the first move
  // cannot pass.
  QTest::mouseMove(w.Main.BoardWidget(), w.CellPixel(4, 6));
  EXPECT_EQ(w.StatusText(), "Position: 4,6");

  // Messages and dialogs.
  gui::ModalWatcher watcher;
  w.Form.N6Click();
  ASSERT_EQ(watcher.Messages.size(), 1u);
  // Only the beginning and the end are compared, which leaves the path between them open.
  EXPECT_TRUE(watcher.Messages[0].starts_with("Help file \"")) << watcher.Messages[0];
  EXPECT_TRUE(watcher.Messages[0].ends_with(".en.txt\" not found")) << watcher.Messages[0];
  // Built while English is on; its texts are checked straight after construction, without showing
  // it.
  TForm2 dialog(w.Host);
  EXPECT_EQ(dialog.Caption, "New game");
  EXPECT_EQ(dialog.Label3.Caption(), "Stones in a row");
  EXPECT_EQ(dialog.ComboBox1.Items(), (std::vector<std::string>{"Gorvel", "Gomoku"}));

  w.Form.NRussian.Click();
  EXPECT_EQ(AllActionTexts(w), russian);
  EXPECT_EQ(w.Form.UserInfo.PlayerName[1], "Игрок 1");
  EXPECT_EQ(w.OverlayText(), russianOverlay);
  // Back to the first cell, because the saved status text contains its coordinates.
  QTest::mouseMove(w.Main.BoardWidget(), w.CellPixel(3, 5));
  EXPECT_EQ(w.StatusText(), russianStatus);
}

// One default name and one of the user's own share a window, so each switch has to decide for each
// name separately.
TEST(Translation, ANameOfTheUsersOwnStaysInEitherLanguage) {
  Window w;
  w.Form.UserInfo.PlayerName[2] = "Маша";
  w.Form.NEnglish.Click();
  EXPECT_EQ(w.Form.UserInfo.PlayerName[1], "Player 1");
  EXPECT_EQ(w.Form.UserInfo.PlayerName[2], "Маша");
  w.Form.NRussian.Click();
  EXPECT_EQ(w.Form.UserInfo.PlayerName[1], "Игрок 1");
  EXPECT_EQ(w.Form.UserInfo.PlayerName[2], "Маша");
}

TEST(Translation, TheEnglishHelpCoversEveryCommandAsTheMenuNamesIt) {
  std::ifstream in(std::string(GORVEL_BINARY_DIR) + "/gorvel.en.txt", std::ios::binary);
  ASSERT_TRUE(in);
  std::stringstream text;
  text << in.rdbuf();
  const std::string help = text.str();
  Window w;
  w.Form.NEnglish.Click();
  std::vector<const vcl::TMenuItem*> items(w.Form.MainMenu1.begin(), w.Form.MainMenu1.end());
  // The list grows while it is walked, so it goes by index: an insertion may move the elements and
  // would invalidate iterators. With three menus at 0 to 2, the first one's items go in from 3,
  // and their own items are reached later in the same loop.
  for (std::size_t i = 0; i < items.size(); ++i) {
    items.insert(items.end(), items[i]->Items().begin(), items[i]->Items().end());
  }
  for (const vcl::TMenuItem* item : items) {
    if (item->IsSeparator()) {
      continue;
    }
    // This item is looked up by a fixed word, since a caption such as "Level...(3)" changes with
    // the level.
    std::string caption = item == &w.Form.N15 ? "Level" : item->Caption();
    // The help is searched for the plain words: "Forward half a mo&ve" becomes "Forward half a
    // move". The search is case-sensitive and accepts the caption anywhere in the text.
    std::erase(caption, '&');
    EXPECT_NE(help.find(caption), std::string::npos) << caption;
  }
  // The chosen language is kept in the settings, so Russian is put back for windows opened later.
  // The checks in the loop do not end the test, so this line is reached even when a caption is not
  // found.
  w.Form.NRussian.Click();
}

} // namespace
