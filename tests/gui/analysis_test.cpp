// The three views of what the computer thinks in the real window: the hint's square and
// the analysis colours over the board and gone again, a click on the review's graph.

#include "GuiFixture.h"
#include "analysis/StrongAnalysis.h"
#include "ui/qt/QtReviewWindow.h"

#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

using gui::Window;

namespace {

// What the board widget shows: the picture with the marks over it.
QRgb ShownPixel(Window& w, QPoint p) {
  return w.Main.BoardWidget()->grab().toImage().pixel(p) & 0xFFFFFF;
}

QRgb Rgb(vcl::TColor c) {
  return static_cast<QRgb>(c) & 0xFFFFFF;
}

// A middle game against the computer: four of the person's dots and its answers.
void MiddleGame(Window& w) {
  for (const auto& [r, c] : {std::pair{7, 7}, {8, 9}, {6, 9}, {9, 6}}) {
    w.Click(r, c);
  }
  ASSERT_EQ(w.Form.MovesPlayed, 8);
}

QPoint PixelOf(const Window& w, std::uint16_t cell) {
  const int width = w.Form.BoardMax + 1;
  return w.CellPixel(cell / width, cell % width);
}

// A pixel inside a mark's square, off its centre where a number may be written.
QPoint InsideSquare(const vcl::TBoardMark& m) {
  return {m.X - m.Half + 1, m.Y - m.Half + 1};
}

} // namespace

TEST(HintGui, SquareDrawnAndClearedByTheNextClick) {
  Window w;
  ASSERT_TRUE(w.Active);
  MiddleGame(w);
  w.Key(Qt::Key_F7);
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.Form.HintCell() != NoCell; }, 20000));
  ASSERT_EQ(w.Form.image1.Marks().size(), 1U);
  const vcl::TBoardMark mark = w.Form.image1.Marks()[0];
  EXPECT_EQ(QPoint(mark.X, mark.Y), PixelOf(w, w.Form.HintCell()));
  const QPoint corner(mark.X - mark.Half, mark.Y - mark.Half);
  // The frame in the mover's colour over the picture, which itself is unchanged.
  EXPECT_EQ(ShownPixel(w, corner), Rgb(vcl::clBlue));
  EXPECT_NE(w.BoardPixel(corner), Rgb(vcl::clBlue));
  EXPECT_EQ(w.StatusText().rfind("Подсказка: ", 0), 0U) << w.StatusText();
  EXPECT_EQ(w.Form.MovesPlayed, 8);

  // The next click, a move elsewhere: the square is gone at once.
  w.Click(12, 12);
  EXPECT_EQ(w.Form.HintCell(), NoCell);
  EXPECT_EQ(ShownPixel(w, corner), w.BoardPixel(corner));
}

TEST(AnalysisGui, ColoursOnTheCandidatesAndGoneWhenOff) {
  Window w;
  ASSERT_TRUE(w.Active);
  MiddleGame(w);
  QAction* item = w.Action(w.Form.AnalysisItem);
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->isCheckable());
  item->trigger();
  EXPECT_TRUE(item->isChecked());
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.Form.AnalysisShown(); }, 20000));
  const std::vector<vcl::TBoardMark> marks = w.Form.image1.Marks();
  ASSERT_FALSE(marks.empty());
  const QImage shown = w.Main.BoardWidget()->grab().toImage();
  for (const vcl::TBoardMark& m : marks) {
    EXPECT_EQ(shown.pixel(InsideSquare(m)) & 0xFFFFFF, Rgb(m.Fill)) << m.X << "," << m.Y;
    // Only candidates: free intersections.
    EXPECT_EQ(w.BoardPixel({m.X + 1, m.Y + 1}), Rgb(vcl::clWhite));
  }
  item->trigger();
  EXPECT_FALSE(item->isChecked());
  const QImage after = w.Main.BoardWidget()->grab().toImage();
  for (const vcl::TBoardMark& m : marks) {
    EXPECT_EQ(after.pixel(InsideSquare(m)) & 0xFFFFFF, w.BoardPixel(InsideSquare(m)));
  }
}

// The strong opponent on: the hint's square and the colours are the strong engine's, drawn
// and gone as the level's are.
TEST(AnalysisGui, TheStrongEngineAsTheSource) {
  Window w;
  ASSERT_TRUE(w.Active);
  MiddleGame(w);
  w.Form.StrongViewNodes = 2000;
  w.Action(w.Form.StrongItem)->trigger();
  ASSERT_TRUE(w.Form.StrongOpponent);
  strong::Limits budget;
  budget.TimeMs = 0;
  budget.Nodes = 2000;
  budget.Threads = 1;
  strong::Engine engine(analysis::StrongViewMegabytes);
  const analysis::LevelHint hint = analysis::StrongHint(engine, w.Form, budget);
  const std::vector<analysis::CandidateValue> values =
      analysis::StrongValues(engine, w.Form, budget);
  ASSERT_TRUE(hint.HasMove);

  w.Key(Qt::Key_F7);
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.Form.HintCell() != NoCell; }, 20000));
  EXPECT_EQ(w.Form.HintCell(), hint.Cell);
  const vcl::TBoardMark mark = w.Form.image1.Marks()[0];
  const QPoint corner(mark.X - mark.Half, mark.Y - mark.Half);
  EXPECT_EQ(ShownPixel(w, corner), Rgb(vcl::clBlue));

  w.Action(w.Form.AnalysisItem)->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.Form.AnalysisShown(); }, 20000));
  std::size_t filled = 0;
  const QImage shown = w.Main.BoardWidget()->grab().toImage();
  for (const vcl::TBoardMark& m : w.Form.image1.Marks()) {
    if (m.Filled) {
      ++filled;
      EXPECT_EQ(shown.pixel(InsideSquare(m)) & 0xFFFFFF, Rgb(m.Fill)) << m.X << "," << m.Y;
    }
  }
  EXPECT_EQ(filled, values.size());
  w.Action(w.Form.AnalysisItem)->trigger();
  w.Click(12, 12);
  EXPECT_TRUE(w.Form.image1.Marks().empty());
  EXPECT_EQ(ShownPixel(w, corner), w.BoardPixel(corner));
  w.Action(w.Form.StrongItem)->trigger();
}

TEST(AnalysisGui, ATakeBackLeavesNoStaleColours) {
  Window w;
  ASSERT_TRUE(w.Active);
  MiddleGame(w);
  w.Action(w.Form.AnalysisItem)->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.Form.AnalysisShown(); }, 20000));
  const std::vector<vcl::TBoardMark> before = w.Form.image1.Marks();
  // Shift+Backspace: a half-move back, the old values gone before any event more.
  w.Key(Qt::Key_Backspace, Qt::ShiftModifier);
  ASSERT_EQ(w.Form.MovesPlayed, 7);
  const QImage shown = w.Main.BoardWidget()->grab().toImage();
  int stale = 0;
  for (const vcl::TBoardMark& m : before) {
    stale += (shown.pixel(InsideSquare(m)) & 0xFFFFFF) == Rgb(m.Fill) &&
                     w.BoardPixel(InsideSquare(m)) != Rgb(m.Fill)
                 ? 1
                 : 0;
  }
  EXPECT_EQ(stale, 0);
  // Then the new position's own.
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.Form.AnalysisShown(); }, 20000));
  EXPECT_NE(w.Form.image1.Marks(), before);
}

TEST(ReviewGui, AClickOnTheGraphGoesToThatMove) {
  Window w;
  ASSERT_TRUE(w.Active);
  MiddleGame(w);
  w.Action(w.Form.ReviewItem)->trigger();
  qtui::QtReviewWindow* review = w.Main.ReviewWindow();
  ASSERT_NE(review, nullptr);
  EXPECT_TRUE(review->isVisible());
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.Form.ReviewPanel1.Result().has_value(); }, 30000));
  EXPECT_FALSE(review->ProgressBar()->isVisible());
  EXPECT_TRUE(review->SaveButton()->isEnabled());
  for (const int target : {3, 0, 5, 8}) {
    SCOPED_TRACE(target);
    QTest::mouseClick(review->Graph(), Qt::LeftButton, {}, review->PointOf(target));
    EXPECT_EQ(w.Form.MovesPlayed, target);
    EXPECT_EQ(w.Form.MovesRecorded, 8);
    EXPECT_EQ(w.Form.CheckConsistency(), "");
  }
  EXPECT_EQ(w.Action(w.Form.N24)->isEnabled(), false) << "at the end nothing is left to redo";
  QTest::mouseClick(review->Graph(), Qt::LeftButton, {}, review->PointOf(2));
  EXPECT_TRUE(w.Action(w.Form.N24)->isEnabled());
  // The open review speaks the language chosen after it was made.
  const std::string russian = review->Summary().toStdString();
  w.Form.NEnglish.Click();
  EXPECT_EQ(review->SaveButton()->text().toStdString(), "Save...");
  EXPECT_EQ(review->windowTitle().toStdString(), "Review the game");
  const std::string english = review->Summary().toStdString();
  EXPECT_TRUE(english.rfind("Lost the most:", 0) == 0 || english.rfind("No blunders", 0) == 0)
      << english;
  w.Form.NRussian.Click();
  EXPECT_EQ(review->Summary().toStdString(), russian);
  EXPECT_EQ(review->SaveButton()->text().toStdString(), "Сохранить...");
}
