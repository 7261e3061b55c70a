// Coordinates along the edges and move numbers on the dots, as the window is told to
// draw them, and the room the fitting makes for the labels.

#include "support/Fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using fixture::Game;

TEST(BoardTexts, ColumnNames) {
  const struct {
    int column;
    const char* name;
  } rows[] = {{0, "a"}, {7, "h"}, {25, "z"}, {26, "aa"}, {51, "az"}, {52, "ba"}, {63, "bl"}};
  for (const auto& row : rows) {
    EXPECT_EQ(TForm1::ColumnName(row.column), row.name) << row.column;
  }
}

std::vector<vcl::TImageText> Labels(const TForm1& f, bool top) {
  std::vector<vcl::TImageText> found;
  const int band = f.LabelBand();
  for (const vcl::TImageText& t : f.BoardTexts()) {
    if (top ? t.Y == band / 2 : (t.X == band / 2 && t.Y != band / 2)) {
      found.push_back(t);
    }
  }
  return found;
}

TEST(BoardTexts, LabelsStayInTheirBandAndApartAtEveryZoomStep) {
  for (const int lines : {3, 8, 16, 40, 64}) {
    for (int size = 120; size <= 1200; size += 30) {
      SCOPED_TRACE(std::to_string(lines) + " lines, image " + std::to_string(size));
      Game g(lines < 8 ? KindLines : KindDots, lines - 1, 3);
      TForm1& f = g.Form;
      f.CoordinatesClick();
      f.SetImageSize(size);
      f.ResetBoard();
      const int band = f.LabelBand();
      ASSERT_GT(band, 0);
      const std::vector<vcl::TImageText> columns = Labels(f, true);
      const std::vector<vcl::TImageText> rows = Labels(f, false);
      ASSERT_FALSE(columns.empty());
      ASSERT_FALSE(rows.empty());
      // Line 0 is always named, and the names follow the lines they name.
      EXPECT_EQ(columns.front().Text, "a");
      EXPECT_EQ(columns.front().X, band + f.Margin);
      EXPECT_EQ(rows.front().Text, "0");
      EXPECT_EQ(rows.front().Y, band + f.Margin);
      for (std::size_t i = 1; i < columns.size(); ++i) {
        // Room for the widest name between two, at about 0.6 of the height a letter.
        const int gap = columns[i].X - columns[i - 1].X;
        EXPECT_GE(gap * 5, 3 * columns[i].Size * static_cast<int>(columns[i].Text.size()))
            << columns[i].Text;
        EXPECT_LE(columns[i].X, band + size);
      }
      for (std::size_t i = 1; i < rows.size(); ++i) {
        EXPECT_GE(rows[i].Y - rows[i - 1].Y, rows[i].Size) << rows[i].Text;
        EXPECT_LE(rows[i].Y, band + size);
      }
      // The text is no taller than its band, and the row numbers no wider.
      for (const vcl::TImageText& t : rows) {
        EXPECT_LE(t.Size, band);
        EXPECT_LE(3 * t.Size * static_cast<int>(t.Text.size()), 5 * band) << t.Text;
      }
    }
  }
}

TEST(BoardTexts, EveryDotShowsItsMoveNumberAsLongAsItIsOnTheBoard) {
  Game g;
  TForm1& f = g.Form;
  g.Play({{3, 4, 1}, {5, 6, 2}, {7, 7, 1}});
  EXPECT_TRUE(f.BoardTexts().empty());
  f.MoveNumbersClick();
  EXPECT_TRUE(f.NMoveNumbers.Checked());
  const auto numbers = [&] {
    std::vector<std::string> shown;
    for (const vcl::TImageText& t : f.BoardTexts()) {
      shown.push_back(t.Text + "@" + std::to_string(t.X) + "," + std::to_string(t.Y) +
                      (t.Color == vcl::clWhite ? " white" : " dark"));
    }
    return shown;
  };
  const auto at = [&](int row, int col) {
    return std::to_string(f.Margin + col * f.CellStep) + "," +
           std::to_string(f.Margin + row * f.CellStep);
  };
  EXPECT_EQ(numbers(),
            (std::vector<std::string>{"1@" + at(3, 4) + " white", "2@" + at(5, 6) + " white",
                                      "3@" + at(7, 7) + " white"}));
  f.N18Click(); // back half a move
  EXPECT_EQ(numbers().size(), 2u);
  // While the computer thinks the board holds its trial moves: the numbers stay those
  // of the position before.
  f.Thinking = true;
  f.MakeMove(10, 10, PlayerButton[f.Player]);
  EXPECT_EQ(numbers().size(), 2u);
  f.Thinking = false;
  f.MoveNumbersClick();
  EXPECT_TRUE(f.BoardTexts().empty());
}

TEST(BoardTexts, ANumberTooSmallToReadIsLeftOut) {
  // 64 lines on the smallest image: a pitch of 6 pixels and dots 7 across.
  Game g(KindDots, 63);
  TForm1& f = g.Form;
  g.Play({{1, 1, 1}});
  f.MoveNumbersClick();
  for (const vcl::TImageText& t : f.BoardTexts()) {
    EXPECT_GE(t.Size, 6);
    EXPECT_LE(t.Size, 2 * f.UserInfo.DotRadius);
  }
  f.SetImageSize(1200);
  f.ResetBoard();
  f.RedrawByReplay();
  const std::vector<vcl::TImageText> big = f.BoardTexts();
  ASSERT_EQ(big.size(), 1u);
  EXPECT_LE(big[0].Size, 2 * f.UserInfo.DotRadius);
}

TEST(BoardTexts, TheFittingMakesRoomForTheLabelsAndGivesItBack) {
  Game g;
  TForm1& f = g.Form;
  f.Timer1Timer();
  ASSERT_EQ(g.Host.ClientWidth(), 450);
  f.CoordinatesClick();
  const int band = f.LabelBand();
  EXPECT_EQ(g.Host.ClientWidth(), 450 + 2 * band);
  EXPECT_EQ(g.Host.ClientHeight(), 450 + 2 * band + 19);
  EXPECT_EQ(f.StatusBar1.Width(), 450 + 2 * band);
  EXPECT_EQ(f.image1.Band(), band);
  f.N26Click();
  EXPECT_EQ(g.Host.ClientWidth(), 480 + 2 * band);
  EXPECT_EQ(g.Host.ClientHeight(), 480 + 2 * band + 19);
  f.CoordinatesClick();
  EXPECT_EQ(f.image1.Band(), 0);
  EXPECT_EQ(g.Host.ClientWidth(), 480);
  EXPECT_EQ(g.Host.ClientHeight(), 480 + 19);
  EXPECT_EQ(f.StatusBar1.Width(), 480);
}

} // namespace
