#include "GuiFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <iostream>

using gui::Window;

namespace {

// Against the computer: after the person's first dot and the computer's fixed answer,
// the person's second dot is answered by a full search.
void OpenGame(Window& w) {
  w.Click(7, 7);
  ASSERT_EQ(w.Form.MovesPlayed, 2);
}

struct MenuState {
  bool File, Game, Moves, View, Help, Stop;
  bool operator==(const MenuState&) const = default;
};

MenuState MenusOf(const Window& w) {
  return {w.Action(w.Form.N10)->isEnabled(), w.Action(w.Form.N1)->isEnabled(),
          w.Action(w.Form.N21)->isEnabled(), w.Action(w.Form.N20)->isEnabled(),
          w.Action(w.Form.N2)->isEnabled(),  w.Action(w.Form.N19)->isEnabled()};
}

constexpr MenuState Idle{true, true, true, true, true, false};
constexpr MenuState Searching{false, false, false, false, false, true};

} // namespace

TEST(Search, StopsOnRequestWithoutAMove) {
  const struct {
    const char* name;
    std::function<void(Window&)> stop;
  } rows[] = {
      {"Esc", [](Window& w) { w.Key(Qt::Key_Escape); }},
      {"close box", [](Window& w) { EXPECT_FALSE(w.Main.close()); }},
      {"menu command", [](Window& w) { w.Action(w.Form.N19)->trigger(); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Window w;
    gui::ModalWatcher watcher;
    // The reference search at level 4 takes seconds here: the stop comes well into the
    // search, with trial moves on the board.
    w.Form.Search.Exhaustive = true;
    w.Form.SetLevel(4);
    OpenGame(w);
    std::vector<std::uint8_t> expected = w.Form.Board;
    expected[w.Form.CellIndex(9, 9)] = 1;
    int passes = 0;
    bool sent = false;
    gui::DuringSearch during(w.Form, [&] {
      if (++passes == 20) {
        sent = true;
        row.stop(w);
      }
    });
    w.Click(9, 9);
    ASSERT_TRUE(sent) << "the search let too few events through";
    EXPECT_EQ(passes, 20) << "the search went on after the stop";
    EXPECT_EQ(watcher.Messages, std::vector<std::string>{"Ход не сделан"});
    EXPECT_EQ(w.Form.MovesPlayed, 3);
    EXPECT_EQ(w.Form.MovesRecorded, 3);
    EXPECT_EQ(w.Form.Board, expected);
    EXPECT_EQ(w.Form.CheckConsistency(), "");
    EXPECT_TRUE(MenusOf(w) == Idle);
    EXPECT_FALSE(w.Action(w.Form.N24)->isEnabled());
    EXPECT_TRUE(w.Main.isVisible()) << "a close during the search only stops it";
    EXPECT_NE(w.Main.BoardWidget()->cursor().shape(), Qt::WaitCursor);
  }
}

TEST(Search, OtherCommandsAreLockedOutMeanwhile) {
  Window w;
  gui::ModalWatcher watcher;
  OpenGame(w);
  bool sent = false;
  MenuState during{};
  Qt::CursorShape cursor = Qt::ArrowCursor;
  gui::DuringSearch check(w.Form, [&] {
    if (sent) {
      return;
    }
    sent = true;
    during = MenusOf(w);
    cursor = w.Main.BoardWidget()->cursor().shape();
    // Take back, let the computer move, save, new game, switch the opponent, zoom.
    w.Key(Qt::Key_Backspace);
    w.Key(Qt::Key_Return);
    w.Key(Qt::Key_Enter, Qt::KeypadModifier);
    w.Key(Qt::Key_F2);
    w.Key(Qt::Key_F9);
    w.Key(Qt::Key_F5);
    w.Key(Qt::Key_Plus, Qt::KeypadModifier);
    QTest::mouseClick(w.Main.BoardWidget(), Qt::LeftButton, {}, w.CellPixel(1, 1));
  });
  w.Click(9, 9);
  ASSERT_TRUE(sent);
  EXPECT_TRUE(during == Searching);
  EXPECT_EQ(cursor, Qt::WaitCursor);
  EXPECT_EQ(w.Form.MovesPlayed, 4) << "the person's dot and one answer, nothing else";
  EXPECT_EQ(w.Form.Board[w.Form.CellIndex(1, 1)], 0);
  EXPECT_TRUE(w.Form.VsComputer);
  EXPECT_EQ(w.Form.image1.Width(), 450);
  EXPECT_TRUE(watcher.Opened.empty());
  EXPECT_TRUE(watcher.Messages.empty());
  EXPECT_TRUE(MenusOf(w) == Idle);
  EXPECT_TRUE(w.Action(w.Form.N23)->isEnabled());
  EXPECT_TRUE(w.Action(w.Form.N22)->isEnabled());
  EXPECT_EQ(w.OverlayText(), "0:0 Должен ходить Игрок 1");
  EXPECT_EQ(w.Form.CheckConsistency(), "");
}

TEST(Search, FitTimerWaitsForTheSearch) {
  Window w;
  OpenGame(w);
  // A window that no longer fits its board: the next tick would correct it.
  w.Host.SetClientSize(450, 500);
  bool sent = false;
  int heightDuring = 0;
  gui::DuringSearch check(w.Form, [&] {
    if (!sent) {
      sent = true;
      // Long enough for the one-second timer to come round while thinking.
      const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1100);
      while (std::chrono::steady_clock::now() < until) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
      }
      heightDuring = w.Host.ClientHeight();
    }
  });
  w.Click(9, 9);
  ASSERT_TRUE(sent);
  EXPECT_EQ(heightDuring, 500);
  EXPECT_TRUE(QTest::qWaitFor([&] { return w.Host.ClientHeight() == 469; }, 3000));
}

// A search stopped with Esc as a root candidate is decided: the stop takes
// effect promptly, no move is made, and until then only the stop command is reachable.
// Both ways the window searches: the reference on the interface thread, polling the
// window as it goes and long enough here for the board to repaint meanwhile, and the
// bounded search on workers while the interface thread waits for their results (far too
// quick at this board for a person, so the key comes from within the search). The
// latency figure is printed; the bound asserted is generous, for a loaded machine.
TEST(Search, EscStopsALongSearchAtOnce) {
  class PaintCounter : public QObject {
  public:
    int Paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      Paints += event->type() == QEvent::Paint ? 1 : 0;
      return false;
    }
  };
  struct Row {
    const char* Name;
    bool Exhaustive;
  };
  for (const Row& row : {Row{"reference", true}, Row{"bounded on workers", false}}) {
    SCOPED_TRACE(row.Name);
    Window w;
    gui::ModalWatcher watcher;
    PaintCounter counter;
    w.Main.BoardWidget()->installEventFilter(&counter);
    w.Form.Search.Exhaustive = row.Exhaustive;
    w.Form.Search.Threads = 4;
    w.Form.SetLevel(4);
    OpenGame(w);
    std::chrono::steady_clock::time_point sent{};
    int paintsBefore = 0;
    int paintsDuring = 0;
    MenuState during{};
    std::vector<std::uint8_t> board; // with the person's dot, as the search found it
    gui::DuringSearch check(w.Form, [&] {
      if (paintsBefore == 0) {
        board = w.Form.Board;
        paintsBefore = counter.Paints + 1;
        w.Main.BoardWidget()->update();
      }
    });
    w.Form.RootValueObserver = [&](std::uint16_t, std::int64_t) {
      paintsDuring = counter.Paints - (paintsBefore - 1);
      // The reference goes on until the board has repainted at least once.
      if (sent == std::chrono::steady_clock::time_point{} &&
          (paintsDuring > 0 || !row.Exhaustive)) {
        during = MenusOf(w);
        sent = std::chrono::steady_clock::now();
        w.Key(Qt::Key_Escape);
      }
    };
    w.Click(9, 9);
    ASSERT_NE(sent, std::chrono::steady_clock::time_point{}) << "a root candidate was decided";
    ASSERT_EQ(watcher.Messages, std::vector<std::string>{"Ход не сделан"});
    const auto latency =
        std::chrono::duration_cast<std::chrono::microseconds>(watcher.FirstMessageAt - sent);
    std::cout << row.Name << ": stop latency " << latency.count() / 1000.0 << " ms\n";
    EXPECT_LT(latency.count(), 1000000);
    if (row.Exhaustive) {
      EXPECT_GT(paintsDuring, 0) << "the board repaints while the computer thinks";
    }
    EXPECT_TRUE(during == Searching);
    EXPECT_EQ(w.Form.MovesPlayed, 3);
    EXPECT_EQ(w.Form.MovesRecorded, 3);
    EXPECT_TRUE(w.Form.Board == board) << "the position as before the search";
    EXPECT_EQ(w.Form.CheckConsistency(), "");
    EXPECT_TRUE(MenusOf(w) == Idle);
  }
}
