// Coordinates along the board's edges and the move number on each dot: texts the
// window draws around and over the board image, never into it, so the board's own
// pixels stay as the game draws them.

#include "ui/GamePoint.h"

#include <algorithm>

namespace {

// The band on each side of the image that holds the edge labels.
constexpr int Band = 16;
constexpr int LabelSize = 10;
// The smallest text that can still be read; a number that would be smaller is left out.
constexpr int SmallestNumber = 6;
constexpr vcl::TColor LabelColor = 0x505050;

// A text's width in pixels, from its number of characters: the window's font is
// narrower than this, so an estimate that is too wide only spaces the labels more.
int EstimatedWidth(const std::string& text, int size) {
  return static_cast<int>(text.size()) * size * 3 / 5;
}

// Every how many lines a label goes, so that neighbours keep apart.
int LabelEvery(int room, int step) {
  if (step <= 0) {
    return 1;
  }
  return std::max(1, (room + step - 1) / step);
}

} // namespace

std::string TForm1::ColumnName(int column) {
  // a..z, then aa, ab and so on, like the columns of a sheet.
  std::string name;
  for (int n = column + 1; n > 0; n = (n - 1) / 26) {
    name.insert(name.begin(), static_cast<char>('a' + (n - 1) % 26));
  }
  return name;
}

int TForm1::LabelBand() const {
  return ShowCoordinates ? Band : 0;
}

std::vector<vcl::TImageText> TForm1::BoardTexts() const {
  // During a search the board holds trial moves: the texts of the position before it
  // stay up.
  if (Thinking) {
    return LastBoardTexts;
  }
  std::vector<vcl::TImageText> texts;
  const int band = LabelBand();
  const int step = CellStep;
  if (ShowCoordinates) {
    const int lines = MaxRow + 1;
    const int widest = EstimatedWidth(ColumnName(MaxCol), LabelSize) + 4;
    const int columnsEvery = LabelEvery(widest, step);
    const int rowsEvery = LabelEvery(LabelSize + 2, step);
    const int far = band + image1.Height() + band / 2;
    for (int c = 0; c <= MaxCol; c += columnsEvery) {
      const int x = band + Margin + c * step;
      texts.push_back({x, band / 2, ColumnName(c), LabelColor, LabelSize});
      texts.push_back({x, far, ColumnName(c), LabelColor, LabelSize});
    }
    for (int r = 0; r < lines; r += rowsEvery) {
      const int y = band + Margin + r * step;
      texts.push_back({band / 2, y, std::to_string(r), LabelColor, LabelSize});
      texts.push_back(
          {band + image1.Width() + band / 2, y, std::to_string(r), LabelColor, LabelSize});
    }
  }
  if (ShowMoveNumbers) {
    const int across = 2 * UserInfo.DotRadius;
    for (int i = 0; i < MovesPlayed && i < static_cast<int>(Moves.size()); ++i) {
      const std::string number = std::to_string(i + 1);
      const int size = std::min(across, across * 5 / (3 * static_cast<int>(number.size())));
      if (size < SmallestNumber) {
        continue;
      }
      const int row = Moves[i].Index / (BoardMax + 1);
      const int col = Moves[i].Index % (BoardMax + 1);
      // Light on the filled dots of the dots game, dark on crosses and rings and on a
      // captured dot's white mark.
      const bool dark = GameKind != KindDots || (Board[Moves[i].Index] & FlagEnclosed) != 0;
      texts.push_back({band + Margin + col * step, band + Margin + row * step, number,
                       dark ? vcl::clBlack : vcl::clWhite, size});
    }
  }
  LastBoardTexts = texts;
  return texts;
}

void TForm1::CoordinatesClick() {
  ShowCoordinates = !ShowCoordinates;
  NCoordinates.SetChecked(ShowCoordinates);
  ApplyBand();
  SaveSettings();
}

void TForm1::MoveNumbersClick() {
  ShowMoveNumbers = !ShowMoveNumbers;
  NMoveNumbers.SetChecked(ShowMoveNumbers);
  image1.Refresh();
  SaveSettings();
}

void TForm1::ApplyBand() {
  image1.SetBand(LabelBand());
  StatusBar1.SetWidth(image1.Width() + 2 * LabelBand());
  // The window takes the new room at once; the timer would do it within a second.
  // At start the first tick of the timer fits the window anyway.
  if (Started && !LoadingSettings) {
    CorrectSize();
    image1.Refresh();
  }
}
