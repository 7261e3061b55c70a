// Coordinates and move numbers on the real window, by its pixels: at the smallest and
// the largest zoom step on 3, 16 and 64 lines, drawn around and over the board, never
// into the game's own bitmap, and each number within its dot.

#include "GuiFixture.h"

#include <QFile>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using gui::Window;

void StartGame(Window& w, std::uint8_t kind, int lines) {
  w.Form.GameKind = kind;
  w.Form.LineLength = 3;
  w.Form.MinBoardMax = 2;
  w.Form.FreeBoard();
  w.Form.CreateBoard(static_cast<std::uint8_t>(lines - 1));
}

void ZoomAllTheWay(vcl::TMenuItem& item) {
  for (int i = 0; i < 100 && item.Enabled(); ++i) {
    item.Click();
  }
}

bool IsWhite(QRgb pixel) {
  return (pixel & 0xFFFFFF) == 0xFFFFFF;
}

TEST(BoardTextsGui, LabelsAndNumbersAtTheSmallestAndLargestZoom) {
  const struct {
    int lines;
    std::uint8_t kind;
  } boards[] = {{3, KindLines}, {16, KindDots}, {64, KindDots}};
  for (const auto& board : boards) {
    for (const bool largest : {false, true}) {
      SCOPED_TRACE(std::to_string(board.lines) +
                   (largest ? " lines, largest" : " lines, smallest"));
      // Each case from the defaults, not from what the case before left.
      QFile::remove(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                    QStringLiteral("/gorvel/gorvel.conf"));
      Window w;
      ASSERT_TRUE(w.Fitted);
      w.Form.N14Click(); // two people
      StartGame(w, board.kind, board.lines);
      const int last = board.lines - 1;
      w.Form.EditMode = true;
      const std::pair<int, int> cells[] = {{0, 0}, {last, last}, {last / 2, 1}};
      int player = 1;
      for (const auto& [row, col] : cells) {
        w.Form.Player = static_cast<std::uint8_t>(player);
        ASSERT_EQ(w.Form.MakeMove(static_cast<std::int8_t>(row), static_cast<std::int8_t>(col),
                                  PlayerButton[player]),
                  1);
        player = 3 - player;
      }
      w.Form.EditMode = false;
      ZoomAllTheWay(largest ? w.Form.N26 : w.Form.N27);
      w.Form.CoordinatesClick();
      w.Form.MoveNumbersClick();
      QApplication::processEvents();

      const int band = w.Form.LabelBand();
      const int size = w.Form.image1.Width();
      const QImage shown =
          w.Main.BoardWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
      ASSERT_EQ(shown.size(), QSize(size + 2 * band, size + 2 * band));
      EXPECT_EQ(w.Main.ClientArea()->size(), QSize(size + 2 * band, size + 2 * band + 19));
      const QImage& bitmap = w.BoardImage();
      const int step = w.Form.CellStep;
      const int radius = w.Form.UserInfo.DotRadius;

      // Inside the board: the game's pixels, except for the numbers within the dots.
      int numberPixels = 0;
      for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
          if ((shown.pixel(x + band, y + band) & 0xFFFFFF) == (bitmap.pixel(x, y) & 0xFFFFFF)) {
            continue;
          }
          bool inDot = false;
          for (const auto& [row, col] : cells) {
            const int cx = w.Form.Margin + col * step;
            const int cy = w.Form.Margin + row * step;
            inDot = inDot || (std::abs(x - cx) <= radius + 1 && std::abs(y - cy) <= radius + 1);
          }
          ASSERT_TRUE(inDot) << "drawn outside the dots at " << x << "," << y;
          ++numberPixels;
        }
      }
      const bool readable = 2 * radius >= 6;
      EXPECT_EQ(numberPixels > 0, readable) << numberPixels << " pixels of numbers";

      // Around the board: a name by each named line, on every side.
      int named = 0;
      for (const vcl::TImageText& text : w.Form.BoardTexts()) {
        const bool beside = text.X < band || text.X > band + size;
        const bool above = text.Y < band || text.Y > band + size;
        if (!beside && !above) {
          continue;
        }
        ++named;
        // Ink within the box the text was given.
        const int halfWidth = std::max(2, 3 * text.Size * static_cast<int>(text.Text.size()) / 10);
        int ink = 0;
        for (int dy = -text.Size / 2; dy <= text.Size / 2; ++dy) {
          for (int dx = -halfWidth; dx <= halfWidth; ++dx) {
            const QPoint p(text.X + dx, text.Y + dy);
            if (shown.rect().contains(p) && !IsWhite(shown.pixel(p))) {
              ++ink;
            }
          }
        }
        EXPECT_GT(ink, 0) << text.Text << " at " << text.X << "," << text.Y;
      }
      // At least line 0 of both axes, on both sides.
      EXPECT_GE(named, 4);

      // Both off: the window is the bitmap again, to the pixel.
      w.Form.CoordinatesClick();
      w.Form.MoveNumbersClick();
      QApplication::processEvents();
      const QImage plain =
          w.Main.BoardWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
      EXPECT_EQ(plain, bitmap.convertToFormat(QImage::Format_RGB32));
    }
  }
}

TEST(BoardTextsGui, AClickLandsOnTheSameIntersectionWithTheLabelsShown) {
  Window w;
  ASSERT_TRUE(w.Fitted);
  w.Form.N14Click();
  w.Form.CoordinatesClick();
  const int band = w.Form.LabelBand();
  QTest::mouseMove(w.Main.BoardWidget(), w.CellPixel(3, 5) + QPoint(band, band));
  EXPECT_EQ(w.StatusText(), "Позиция: 3,5");
  QTest::mouseClick(w.Main.BoardWidget(), Qt::LeftButton, {},
                    w.CellPixel(3, 5) + QPoint(band, band));
  EXPECT_EQ(w.Form.Board[w.Form.CellIndex(3, 5)], 1);
}

} // namespace
