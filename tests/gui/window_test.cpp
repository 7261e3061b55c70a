/*
 * Drives a whole game window with simulated keys, clicks and pointer moves, then compares the
 * form's fields, the Qt widgets and actions, and the drawn pixels. Every test builds its own
 * Window, which starts with the computer as opponent; tests for two people press F5 first. Clicks
 * go in by board row and column, and CellPixel turns the same pair into the image point whose
 * colour is read. PositionOf takes snapshots for the tests in which the game must stay as it was.
 */
#include "GuiFixture.h"

#include <QMenuBar>

#include <gtest/gtest.h>

#include <algorithm>

using gui::Window;

namespace {

// These hold no alpha byte, while QImage::pixel gives an opaque blue as 0xFF0000FF, so a raw pixel
// has to be masked with 0xFFFFFF before it is compared.
constexpr QRgb Blue = 0x0000FF;
constexpr QRgb Red = 0xFF0000;
constexpr QRgb White = 0xFFFFFF;
constexpr QRgb Black = 0x000000;

// Searches the 3 x 3 block round the centre, because the midpoint of a slanting line can miss the
// drawn pixels by one after rounding. The centre must lie at least one pixel inside the image, as
// the neighbours are read with no bounds check.
bool AnyPixelNear(const QImage& image, QPoint centre, QRgb colour) {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if ((image.pixel(centre + QPoint(dx, dy)) & 0xFFFFFF) == colour) {
        return true;
      }
    }
  }
  return false;
}

// Holds copies, so a snapshot stays as it was while the form plays on. A further field that must
// survive a zoom has to be added both here and in PositionOf.
struct Position {
  std::vector<std::uint8_t> Board;
  std::array<std::uint16_t, 3> Score;
  std::uint16_t MovesPlayed;
  std::uint8_t Player;
  bool operator==(const Position&) const = default;
};

Position PositionOf(const TForm1& f) {
  return {f.Board, f.UserInfo.Score, f.MovesPlayed, f.Player};
}

// The capture of the test plan: blue closes a diamond around a red dot.
void PlayCapture(Window& w) {
  // Left clicks give blue dots and right clicks red ones, turn by turn. The red clicks at (0,0)
  // and (0,1) only use up red's turns far from the diamond, which the seventh click at (8,7)
  // closes.
  const struct {
    int row, col;
    Qt::MouseButton button;
  } clicks[] = {{6, 7, Qt::LeftButton},  {7, 7, Qt::RightButton}, {7, 6, Qt::LeftButton},
                {0, 0, Qt::RightButton}, {7, 8, Qt::LeftButton},  {0, 1, Qt::RightButton},
                {8, 7, Qt::LeftButton}};
  for (const auto& c : clicks) {
    w.Click(c.row, c.col, c.button);
  }
}

} // namespace

TEST(Window, StartsFittedToTheBoard) {
  Window w;
  ASSERT_TRUE(w.Active);
  ASSERT_TRUE(w.Fitted) << "the first tick of the fit timer never came";
  EXPECT_EQ(w.Main.windowTitle().toStdString(), "Gorvel v. 0.35");
  EXPECT_EQ(w.Main.centralWidget(), w.Main.ClientArea());
  EXPECT_EQ(w.Main.ClientArea()->size(), QSize(450, 469));
  EXPECT_EQ(w.Host.ClientWidth(), 450);
  EXPECT_EQ(w.Host.ClientHeight(), 469);
  EXPECT_EQ(w.Main.BoardWidget()->geometry(), QRect(0, 0, 450, 450));
  EXPECT_EQ(w.Main.StatusWidget()->geometry(), QRect(0, 450, 450, 19));
  EXPECT_TRUE(w.Main.menuBar()->geometry().bottom() < w.Main.ClientArea()->geometry().top())
      << "the menu bar lies outside the client area";
  // At least, not equal: a window frame may add to the client area and the menu bar.
  EXPECT_GE(w.Host.WindowHeight(), 469 + w.Main.menuBar()->height());
  // Fixed size, no maximise box.
  EXPECT_EQ(w.Main.minimumSize(), w.Main.maximumSize());
  EXPECT_FALSE(w.Main.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(w.Main.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_EQ(w.StatusText(), "Gorvel v0.35");
}

TEST(Window, ShowsTheBoardBitmapOneToOne) {
  Window w;
  // Both images are brought to one format first, since QImages of different formats compare
  // unequal even if the colours agree.
  const QImage shown = w.Main.BoardWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QImage drawn = w.BoardImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(shown.size(), drawn.size());
  EXPECT_TRUE(shown == drawn);
  // The grid of 16 lines at 15 + 28k, one pixel wide and black.
  EXPECT_EQ(w.BoardPixel({15, 100}), Black);
  // The y of 100 lies one pixel past the line at 99 = 15 + 3 * 28, so white here shows that the
  // vertical line is one pixel wide.
  EXPECT_EQ(w.BoardPixel({16, 100}), White);
  EXPECT_EQ(w.BoardPixel({435, 100}), Black);
  EXPECT_EQ(w.BoardPixel({100, 43}), Black);
}

TEST(Window, MenuBarMirrorsTheMainMenu) {
  Window w;
  QStringList captions;
  for (const QAction* action : w.Main.menuBar()->actions()) {
    captions.append(action->text());
  }
  EXPECT_EQ(captions, (QStringList{"&Файл", "&Игра", "&Ходы", "&Вид", "&?", "&Стоп"}));
  // "&Стоп" is a command on the bar itself.
  EXPECT_EQ(w.Main.MenuOf(w.Form.N19), nullptr);
  EXPECT_EQ(w.Main.menuBar()->actions().last(), w.Action(w.Form.N19));

  // A tab separates the caption from the key, as the help names it.
  const struct {
    const vcl::TMenuItem& item;
    const char* caption;
    bool enabled;
    bool checked;
  } rows[] = {
      {w.Form.N19, "&Стоп", false, false},
      {w.Form.N22, "&Показ\tIns", false, false},
      {w.Form.N23, "&Назад\tBackspace", false, false},
      {w.Form.N18, "На&зад на полуход\tShift+Backspace", false, false},
      {w.Form.N24, "&Вперед\tПробел", false, false},
      {w.Form.N25, "П&оходить\tEnter", true, false},
      {w.Form.N14, "&Против компьютера\tF5", true, true},
      {w.Form.N7, "&Редактирование\tF6", true, false},
      {w.Form.N15, "Уровень...(3)\tF8", true, false},
      {w.Form.N26, "Больше\tNum +", true, false},
      {w.Form.N27, "Меньше\tNum \u2212", true, false},
      {w.Form.N11, "&Сохранить\tF2", true, false},
      {w.Form.N5, "&О программе\tShift+F1", true, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.caption);
    const QAction* action = w.Action(row.item);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text().toStdString(), row.caption);
    EXPECT_EQ(action->isEnabled(), row.enabled);
    EXPECT_EQ(action->isChecked(), row.checked);
  }
  EXPECT_TRUE(w.Action(w.Form.N14)->isCheckable());
  EXPECT_TRUE(w.Action(w.Form.N7)->isCheckable());
  EXPECT_FALSE(w.Action(w.Form.N23)->isCheckable());

  // The model leads; the actions follow.
  w.Form.N23.SetEnabled(true);
  w.Form.N15.SetCaption("Уровень...(4)");
  w.Form.N1.SetEnabled(false);
  EXPECT_TRUE(w.Action(w.Form.N23)->isEnabled());
  EXPECT_EQ(w.Action(w.Form.N15)->text().toStdString(), "Уровень...(4)\tF8");
  // An item with a submenu has both a menu and an action that opens it, and the two must be
  // disabled together.
  EXPECT_FALSE(w.Main.MenuOf(w.Form.N1)->isEnabled());
  EXPECT_FALSE(w.Action(w.Form.N1)->isEnabled());
}

TEST(Window, PointerPositionInTheStatusBar) {
  // Points are x, y but the text gives row, column: x = 15 + 5 * 28 = 155 and y = 15 + 3 * 28 = 99
  // read as 3,5. Nine pixels off the crossing still count as the cell, ten do not, and 15 + 14 is
  // the middle between four crossings.
  const struct {
    QPoint at;
    const char* text;
    Qt::CursorShape cursor;
  } rows[] = {
      {{15 + 5 * 28, 15 + 3 * 28}, "Позиция: 3,5", Qt::PointingHandCursor},
      {{15 + 5 * 28 + 9, 15 + 3 * 28 - 9}, "Позиция: 3,5", Qt::PointingHandCursor},
      {{15 + 5 * 28 + 10, 15 + 3 * 28}, "Мимо", Qt::ArrowCursor},
      {{15 + 14, 15 + 14}, "Мимо", Qt::ArrowCursor},
      {{435, 435}, "Позиция: 15,15", Qt::PointingHandCursor},
  };
  Window w;
  // Qt drops a move to where the pointer already is, as an earlier test may have left it.
  QTest::mouseMove(w.Main.BoardWidget(), {1, 1});
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    QTest::mouseMove(w.Main.BoardWidget(), row.at);
    EXPECT_EQ(w.StatusText(), row.text);
    EXPECT_EQ(w.Main.BoardWidget()->cursor().shape(), row.cursor);
    EXPECT_EQ(w.OverlayText(), "0:0 Должен ходить Игрок 1");
  }
}

TEST(Window, TwoPeoplePlayACapture) {
  Window w;
  // Turns the computer player off; with it on, each click would bring an answering dot and upset
  // the order of turns.
  w.Key(Qt::Key_F5);
  ASSERT_FALSE(w.Form.VsComputer);
  EXPECT_FALSE(w.Action(w.Form.N14)->isChecked());
  PlayCapture(w);
  EXPECT_EQ(w.Form.MovesPlayed, 7);
  EXPECT_EQ(w.Form.UserInfo.Score[1], 1);
  EXPECT_EQ(w.OverlayText(), "1:0 Должен ходить Игрок 2");
  ASSERT_FALSE(w.Main.StatusWidget()->Overlay().Runs().empty());
  EXPECT_EQ(w.Main.StatusWidget()->Overlay().Runs().back().Color, vcl::clRed);
  // The diamond's side from (6,7) to (7,6) in blue, the captured red dot with a white
  // middle, and the capturing dots blue.
  const QImage& board = w.BoardImage();
  // The crossings are at (211,183) and (183,211), so their midpoint is (197,197), 14 pixels from
  // the nearest grid line: blue there comes from the diamond's side, not from a dot.
  EXPECT_TRUE(AnyPixelNear(board, (w.CellPixel(6, 7) + w.CellPixel(7, 6)) / 2, Blue));
  EXPECT_TRUE(AnyPixelNear(board, (w.CellPixel(7, 8) + w.CellPixel(8, 7)) / 2, Blue));
  EXPECT_EQ(w.BoardPixel(w.CellPixel(7, 7)), White);
  // Both parts of the offset are non-zero to keep the sample off the black grid lines that cross
  // at the dot's centre.
  EXPECT_EQ(w.BoardPixel(w.CellPixel(7, 7) + QPoint(3, 2)), Red);
  EXPECT_EQ(w.BoardPixel(w.CellPixel(8, 7) + QPoint(2, 2)), Blue);
  EXPECT_EQ(w.Form.CheckConsistency(), "");
}

TEST(Window, TakeBackAndReplayByKeys) {
  Window w;
  w.Key(Qt::Key_F5);
  w.Click(3, 3, Qt::LeftButton);
  w.Click(4, 4, Qt::RightButton);
  w.Click(5, 5, Qt::LeftButton);
  ASSERT_EQ(w.Form.MovesPlayed, 3);
  // Two pixels off the crossing both ways, so the dot covers the point but the grid lines do not.
  const QPoint last = w.CellPixel(5, 5) + QPoint(2, 2);
  EXPECT_EQ(w.BoardPixel(last), Blue);

  w.Key(Qt::Key_Backspace);
  EXPECT_EQ(w.Form.MovesPlayed, 2);
  // The move taken back stays recorded; the gap between 2 played and 3 recorded is what going
  // forward replays.
  EXPECT_EQ(w.Form.MovesRecorded, 3);
  EXPECT_EQ(w.BoardPixel(last), White) << "the board is redrawn without the dot";
  EXPECT_EQ(w.OverlayText(), "0:0 Должен ходить Игрок 1");
  EXPECT_TRUE(w.Action(w.Form.N24)->isEnabled());
  EXPECT_TRUE(w.Action(w.Form.N28)->isEnabled());
  EXPECT_TRUE(w.Action(w.Form.N23)->isEnabled());

  w.Key(Qt::Key_Space);
  EXPECT_EQ(w.Form.MovesPlayed, 3);
  EXPECT_EQ(w.BoardPixel(last), Blue);
  EXPECT_EQ(w.OverlayText(), "0:0 Должен ходить Игрок 2");
  EXPECT_FALSE(w.Action(w.Form.N24)->isEnabled());
  EXPECT_FALSE(w.Action(w.Form.N28)->isEnabled());
  EXPECT_TRUE(w.Action(w.Form.N23)->isEnabled());
  EXPECT_TRUE(w.Action(w.Form.N22)->isEnabled());

  // Shift takes back a single half-move however the game is played.
  w.Key(Qt::Key_Backspace, Qt::ShiftModifier);
  EXPECT_EQ(w.Form.MovesPlayed, 2);
}

TEST(Window, ZoomKeysKeepThePosition) {
  Window w;
  w.Key(Qt::Key_F5);
  PlayCapture(w);
  const Position before = PositionOf(w.Form);
  // Each accepted key changes the width by 30, from 450 to 480 to 510 and back, while rows with an
  // unchanged size are keys that must be ignored. Every row starts from the size the one before
  // left, so the order matters.
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int size;
  } steps[] = {
      {Qt::Key_Plus, Qt::KeypadModifier, 480},  {Qt::Key_Plus, Qt::KeypadModifier, 510},
      {Qt::Key_Plus, Qt::NoModifier, 510}, // the main keyboard's + is not the keypad's
      {Qt::Key_Minus, Qt::KeypadModifier, 480}, {Qt::Key_Minus, Qt::NoModifier, 480},
      {Qt::Key_Minus, Qt::KeypadModifier, 450},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.size);
    w.Key(step.key, step.modifiers);
    EXPECT_EQ(w.Form.image1.Width(), step.size);
    EXPECT_EQ(w.Main.BoardWidget()->size(), QSize(step.size, step.size));
    EXPECT_EQ(w.Main.ClientArea()->size(), QSize(step.size, step.size + 19));
    EXPECT_EQ(w.Main.StatusWidget()->geometry(), QRect(0, step.size, step.size, 19));
    EXPECT_TRUE(PositionOf(w.Form) == before);
    // Redrawn at the new geometry, score line included.
    EXPECT_EQ(w.BoardPixel(w.CellPixel(8, 7) + QPoint(2, 2)), Blue);
    // CellPixel is asked again after every step, since the crossings move with the size.
    EXPECT_TRUE(AnyPixelNear(w.BoardImage(), (w.CellPixel(6, 7) + w.CellPixel(7, 6)) / 2, Blue));
    EXPECT_EQ(w.OverlayText(), "1:0 Должен ходить Игрок 2");
    EXPECT_EQ(w.Main.StatusWidget()->Overlay().Runs().front().X, step.size / 2);
  }
}

TEST(Window, EnterOnBothKeyboardsLetsTheComputerMove) {
  Window w;
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  } keys[] = {{Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Enter, Qt::KeypadModifier}};
  int moves = 0;
  for (const auto& key : keys) {
    SCOPED_TRACE(key.key);
    w.Key(key.key, key.modifiers);
    EXPECT_EQ(w.Form.MovesPlayed, ++moves);
  }
  // Not while its menu is disabled, as during a search.
  w.Form.N21.SetEnabled(false);
  w.Key(Qt::Key_Enter, Qt::KeypadModifier);
  w.Key(Qt::Key_Return);
  EXPECT_EQ(w.Form.MovesPlayed, moves);
}

TEST(Window, ComputerAnswersAClick) {
  Window w;
  ASSERT_TRUE(w.Form.VsComputer);
  w.Click(7, 7);
  // One click makes two moves: the player's dot and the computer's reply.
  ASSERT_EQ(w.Form.MovesPlayed, 2);
  const auto& board = w.Form.Board;
  EXPECT_EQ(std::count(board.begin(), board.end(), 2), 1) << "one red dot, the computer's";
  EXPECT_EQ(w.OverlayText(), "0:0 Должен ходить Игрок 1");
}

TEST(Window, QuestionMarkShortcutRunsNothing) {
  Window w;
  gui::ModalWatcher watcher;
  const Position before = PositionOf(w.Form);
  // Shift with the slash key may be reported as either key, depending on the keyboard layout, so
  // both are sent.
  w.Key(Qt::Key_Question, Qt::ShiftModifier);
  w.Key(Qt::Key_Slash, Qt::ShiftModifier);
  // Gives queued events time to run, so a box or menu that opens late is still noticed.
  QTest::qWait(50);
  EXPECT_TRUE(watcher.Messages.empty());
  EXPECT_TRUE(watcher.Opened.empty());
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_TRUE(PositionOf(w.Form) == before);
}

TEST(Window, CloseReleasesTheBoardAndEndsInput) {
  Window w;
  ASSERT_TRUE(w.Main.close());
  EXPECT_TRUE(w.Form.Board.empty());
  EXPECT_FALSE(w.Main.isVisible());
  // A press that was already on its way must not reach the released board.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(w.CellPixel(3, 3)),
                    QPointF(w.CellPixel(3, 3)), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  // Handed straight to the widget and handled before the call returns, since a hidden window would
  // get no press by way of the platform.
  QApplication::sendEvent(w.Main.BoardWidget(), &press);
  EXPECT_TRUE(w.Form.Board.empty());
  EXPECT_EQ(w.Form.MovesPlayed, 0);
}
