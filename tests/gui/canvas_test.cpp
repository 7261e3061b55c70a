// The Qt canvases at the pixel: the rules the game's drawing code relies on.

#include "GuiFixture.h"

#include <gtest/gtest.h>

using qtui::QtCanvas;
using qtui::QtOverlayCanvas;

namespace {

constexpr QRgb White = 0xFFFFFF;
constexpr QRgb Black = 0x000000;
constexpr QRgb Blue = 0x0000FF;

// Clears the alpha byte, so that a pixel can be compared with the plain RGB constants above.
QRgb At(const QtCanvas& canvas, int x, int y) {
  return canvas.Image().pixel(x, y) & 0xFFFFFF;
}

QFont TestFont() {
  QFont font = QApplication::font();
  // A size in pixels, not points, keeps the text's height independent of the screen's resolution.
  font.setPixelSize(12);
  return font;
}

// The pixels of a text drawn alone, for comparing glyphs.
QImage Glyphs(const std::string& text) {
  QtCanvas canvas(40, 20, Qt::white, TestFont());
  canvas.TextOut(0, 0, text);
  return canvas.Image();
}

} // namespace

TEST(Canvas, LinesLeaveOutTheirLastPixel) {
  // The end point is excluded in every direction: from x = 2 to x = 10 the pixels 2 to 9 are
  // drawn, and leftwards from 10 to 2 the pixels 10 to 3.
  const struct {
    int x1, y1, x2, y2;
    QPoint lastDrawn;
  } rows[] = {
      {2, 5, 10, 5, {9, 5}},  // rightwards
      {10, 7, 2, 7, {3, 7}},  // leftwards
      {4, 2, 4, 12, {4, 11}}, // downwards
      {2, 2, 8, 8, {7, 7}},   // diagonal
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.x1 * 1000 + row.y1);
    QtCanvas canvas(16, 16, Qt::white, TestFont());
    canvas.MoveTo(row.x1, row.y1);
    canvas.LineTo(row.x2, row.y2);
    EXPECT_EQ(At(canvas, row.x1, row.y1), Black);
    EXPECT_EQ(At(canvas, row.lastDrawn.x(), row.lastDrawn.y()), Black);
    EXPECT_EQ(At(canvas, row.x2, row.y2), White);
    // The pen still moves to the end point, so the next LineTo starts on the pixel this one left
    // out and a chain of lines has no gaps.
    EXPECT_EQ(canvas.PenPos, (vcl::TPoint{row.x2, row.y2}));
  }
}

TEST(Canvas, EllipseFillsItsBoxLessTheRightAndBottomEdges) {
  QtCanvas canvas(20, 20, Qt::white, TestFont());
  canvas.Brush.Color = vcl::clBlue;
  // The box from 2 to 12 covers pixels 2 to 11. The outline therefore lies on 2 and 11, and 12 is
  // already outside.
  canvas.Ellipse(2, 2, 12, 12);
  EXPECT_EQ(At(canvas, 7, 7), Blue);
  EXPECT_EQ(At(canvas, 2, 7), Black) << "outlined with the pen";
  EXPECT_EQ(At(canvas, 11, 7), Black);
  EXPECT_EQ(At(canvas, 7, 11), Black);
  EXPECT_EQ(At(canvas, 12, 7), White);
  EXPECT_EQ(At(canvas, 7, 12), White);
  EXPECT_EQ(At(canvas, 2, 2), White) << "a circle, not a square";
}

TEST(Canvas, FillRectAndResize) {
  QtCanvas canvas(10, 10, Qt::white, TestFont());
  canvas.Brush.Color = vcl::clBlue;
  // The right and bottom limits are excluded here too: pixels 0 to 4 are filled, and 5 stays
  // white.
  canvas.FillRect(0, 0, 5, 5);
  EXPECT_EQ(At(canvas, 4, 4), Blue);
  EXPECT_EQ(At(canvas, 5, 4), White);
  EXPECT_EQ(At(canvas, 4, 5), White);
  // Wider but lower, so one call tries both directions: the rows below 8 are cut off and the
  // columns from 10 on are new.
  canvas.Resize(20, 8);
  EXPECT_EQ(canvas.Width(), 20);
  EXPECT_EQ(canvas.Height(), 8);
  EXPECT_EQ(At(canvas, 4, 4), Blue) << "the old picture stays at the top left";
  EXPECT_EQ(At(canvas, 15, 4), White) << "new pixels are white";
}

TEST(Canvas, TextIsOpaqueWithItsTopAtY) {
  QtCanvas canvas(120, 40, Qt::white, TestFont());
  canvas.Brush.Color = vcl::clBlue;
  canvas.Font.Color = vcl::clBlack;
  canvas.TextOut(10, 8, "Ход");
  const int width = canvas.TextWidth("Ход");
  // The pen ends at the right of the text on the same y, which lets the caller put the next text
  // beside it.
  EXPECT_EQ(canvas.PenPos, (vcl::TPoint{10 + width, 8}));
  bool ink = false;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 120; ++x) {
      const QRgb p = At(canvas, x, y);
      // The box is half open like the shapes above. Inside it, a pixel that is not exactly the
      // brush colour counts as part of a letter, which includes smoothed edges.
      const bool inBox = x >= 10 && x < 10 + width && y >= 8 && y < 8 + canvas.LineHeight();
      if (!inBox) {
        ASSERT_EQ(p, White) << x << "," << y << " outside the text's box";
      } else if (p != Blue) {
        ink = true;
      }
    }
  }
  EXPECT_TRUE(ink) << "the letters were drawn";
  EXPECT_EQ(At(canvas, 10 + width - 1, 8), Blue) << "the box is filled with the brush";
  // Blanks have a width, so that a row of them wipes what was there.
  EXPECT_GT(canvas.TextWidth("     "), 5);
}

TEST(Canvas, CyrillicLettersHaveGlyphsOfTheirOwn) {
  // A font without them would draw the same empty box for every letter.
  EXPECT_TRUE(Glyphs("Ж") != Glyphs("Д"));
  // Compared with blanks as well, since two letters could differ and a text still come out empty.
  EXPECT_TRUE(Glyphs("ход") != Glyphs("   "));
}

TEST(StatusOverlay, ATextWipesWhatLiesToItsRight) {
  // The score line starts at 225, the middle of the 450 pixels.
  QtOverlayCanvas overlay(450, 19, TestFont());
  overlay.Brush.Color = 0xEFEFEF;
  // The score line, then a shorter one in the same place.
  overlay.TextOut(225, 2, "12:30");
  // Continues 6 pixels after the score. Text() joins the pieces with one blank, whatever the gap
  // in pixels.
  overlay.TextOut(overlay.PenPos.X + 6, 2, "Должен ходить Игрок 2");
  EXPECT_EQ(overlay.Text(), "12:30 Должен ходить Игрок 2");
  // The blanks remove both earlier pieces, and the score written at the same x then replaces the
  // blanks, so they do not turn up in Text().
  overlay.TextOut(225, 2, "                         ");
  overlay.TextOut(225, 2, "0:0");
  overlay.TextOut(overlay.PenPos.X + 6, 2, "Редак.-ходит любой");
  EXPECT_EQ(overlay.Text(), "0:0 Редак.-ходит любой");
  const int end = overlay.PenPos.X;
  // Looks along one row from the end of the new line to the right edge. Pixels there must be fully
  // transparent, or remains of an earlier line would show over the bar.
  for (int x = end; x < 450; ++x) {
    ASSERT_EQ(qAlpha(overlay.Image().pixel(x, 8)), 0) << "stale pixels at " << x;
  }
  // What lies to the left of a new text stays.
  overlay.TextOut(300, 2, "x");
  // rfind with position 0 asks whether the text starts with the score, which ends to the left of x
  // = 300.
  EXPECT_EQ(overlay.Text().rfind("0:0 ", 0), 0u);
  EXPECT_NE(qAlpha(overlay.Image().pixel(226, 8)), 0);
  // A new size moves the middle: nothing old is kept.
  overlay.Resize(480, 19);
  EXPECT_EQ(overlay.Text(), "");
  EXPECT_EQ(qAlpha(overlay.Image().pixel(230, 8)), 0);
}

TEST(StatusOverlay, TheOneLineTextNeverWipesIt) {
  gui::Window w;
  // Moving the mouse over the board gets the score line drawn; the assertion below makes sure it
  // is there before the other text changes.
  QTest::mouseMove(w.Main.BoardWidget(), w.CellPixel(2, 2));
  ASSERT_EQ(w.OverlayText(), "0:0 Должен ходить Игрок 1");
  for (const char* text : {"Промазал!", "Аут!", "", " Просчитано 3 из 40 вариантов (Уровень: 3)"}) {
    w.Form.StatusBar1.SetSimpleText(text);
    EXPECT_EQ(w.StatusText(), text);
    EXPECT_EQ(w.OverlayText(), "0:0 Должен ходить Игрок 1");
  }
}

TEST(StatusBar, TheOneLineTextAndTheScoreBothFitAtEveryZoomStep) {
  gui::Window w;
  w.Key(Qt::Key_F5);
  QTest::mouseMove(w.Main.BoardWidget(), w.CellPixel(2, 2));
  const std::string progress = " Просчитано 52 из 52 вариантов (Уровень: 3)";
  const struct {
    int Steps; // "Меньше" from 450 pixels
    bool Whole;
  } rows[] = {{0, true}, {3, true}, {5, true}, {9, false}};
  // Each step takes 30 pixels, so the rows test widths of 450, 360, 300 and 180.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Steps);
    for (int i = 0; i < row.Steps; ++i) {
      w.Form.N27Click();
    }
    const int width = 450 - 30 * row.Steps;
    ASSERT_EQ(w.Form.StatusBar1.Width(), width);
    w.Form.StatusBar1.SetSimpleText(progress);
    const qtui::QtStatusWidget& bar = *w.Main.StatusWidget();
    const auto& runs = bar.Overlay().Runs();
    ASSERT_FALSE(runs.empty());
    // The text ends before the score begins...
    EXPECT_LE(QFontMetrics(bar.ShownFont()).horizontalAdvance(bar.ShownText()), bar.TextRoom());
    // The room for the text starts 4 pixels from the left edge, hence the 4 added before comparing
    // with the score's x.
    EXPECT_LE(4 + bar.TextRoom(), runs.front().X);
    // ...whole down to the narrow steps, and never less than its start.
    if (row.Whole) {
      EXPECT_EQ(bar.ShownText().toStdString(), progress);
    } else {
      EXPECT_TRUE(bar.ShownText().startsWith(QStringLiteral(" Просчитано")))
          << bar.ShownText().toStdString();
    }
    // The turn line ends inside the bar.
    EXPECT_EQ(w.OverlayText(), "0:0 Должен ходить Игрок 1");
    EXPECT_LE(runs.back().X + runs.back().Width, width);
    // Undoes the steps, because the next row counts its own from 450 again.
    for (int i = 0; i < row.Steps; ++i) {
      w.Form.N26Click();
    }
  }
}

TEST(StatusBar, ACutShortTextIsWholeInTheToolTip) {
  gui::Window w;
  QTest::mouseMove(w.Main.BoardWidget(), w.CellPixel(2, 2));
  const qtui::QtStatusWidget& bar = *w.Main.StatusWidget();
  const QString progress = QStringLiteral(" Просчитано 52 из 52 вариантов (Уровень: 3)");
  // Negative counts narrow the window and positive ones widen it. The first loop ends at 0, so a
  // single call runs one loop at most.
  const auto step = [&](int steps) {
    for (; steps < 0; ++steps) {
      w.Form.N27Click();
    }
    for (; steps > 0; --steps) {
      w.Form.N26Click();
    }
  };
  // The rows build on each other: the widths are 450, 180, 180, 180, 450, 270 and 300. The last
  // two are one step apart and mark where the long text starts to fit. Without a Text the old one
  // stays, so the width alone changes what is shown.
  const struct {
    const char* Case;
    int Steps; // "Больше" (+) or "Меньше" (-) first
    const char* Text;
    bool Cut;
  } rows[] = {
      {"whole at 450 pixels", 0, " Просчитано 52 из 52 вариантов (Уровень: 3)", false},
      {"cut short once the bar narrows", -9, nullptr, true},
      {"a short text on the narrow bar", 0, "Промазал!", false},
      {"the long text again", 0, " Просчитано 52 из 52 вариантов (Уровень: 3)", true},
      {"whole again once the bar widens", 9, nullptr, false},
      {"cut short at the widest narrow step", -6, nullptr, true},
      {"whole one step wider", 1, nullptr, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Case);
    step(row.Steps);
    if (row.Text != nullptr) {
      w.Form.StatusBar1.SetSimpleText(row.Text);
    }
    ASSERT_EQ(bar.ShownText() != bar.SimpleText(), row.Cut) << bar.ShownText().toStdString();
    // The tool tip has to be emptied again when the text fits, or the short text would keep the
    // long one's tip.
    EXPECT_EQ(bar.toolTip().toStdString(), row.Cut ? progress.toStdString() : "");
  }
}

TEST(StatusBar, ItsPixelsRightOfTheRoomAreTheScoresAlone) {
  gui::Window w;
  QTest::mouseMove(w.Main.BoardWidget(), w.CellPixel(2, 2));
  qtui::QtStatusWidget& bar = *w.Main.StatusWidget();
  w.Form.StatusBar1.SetSimpleText("");
  // The same bar is pictured without and with the text while the score stays unchanged, so any
  // difference between the pictures comes from the text.
  const QImage empty = bar.grab().toImage();
  w.Form.StatusBar1.SetSimpleText(" Просчитано 52 из 52 вариантов (Уровень: 3)");
  const QImage written = bar.grab().toImage();
  const int from = 4 + bar.TextRoom();
  int inkLeft = 0;
  for (int y = 0; y < empty.height(); ++y) {
    for (int x = 0; x < empty.width(); ++x) {
      if (x >= from) {
        ASSERT_EQ(empty.pixel(x, y), written.pixel(x, y)) << x << "," << y;
      } else if (empty.pixel(x, y) != written.pixel(x, y)) {
        ++inkLeft;
      }
    }
  }
  // Without this the comparison would also pass if the text had not been drawn at all.
  EXPECT_GT(inkLeft, 0) << "the text was drawn";
}
