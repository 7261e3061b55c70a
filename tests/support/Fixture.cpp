/*
 * Starts a game form on the headless platform and brings it into a wanted position in one of two
 * ways. Pictures first go through ParsePicture; then PlayPicture turns them into moves that pass
 * the game's own MakeMove, while SetCells writes the bytes into the board and has to rebuild the
 * counts and scores that play would have kept. Both work on the one Form, from which the remaining
 * methods read cells, pictures and canvases.
 */
#include "support/Fixture.h"

#include "game/BoardText.h"

#include <gtest/gtest.h>

#include <sstream>

namespace fixture {

std::vector<std::vector<std::string>> ParsePicture(const std::string& picture) {
  // A line break ends a row as '/' does, so a board can be written as lines of text;
  // blank lines and a '/' at the end of a line start no row of their own.
  std::vector<std::vector<std::string>> rows(1);
  // Opens a row only if the current one has tokens, so a '/' followed by a line break ends one
  // row, not two.
  const auto endRow = [&rows] {
    if (!rows.back().empty()) {
      rows.emplace_back();
    }
  };
  // Without a line break every '/' starts a row, so "1 / / 2" has three rows, the middle one
  // empty; in a picture of several lines it would have two.
  const bool severalLines = picture.find('\n') != std::string::npos;
  std::istringstream lines(picture);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream in(line);
    std::string token;
    while (in >> token) {
      std::size_t start = 0;
      // '/' may stand alone or stick to a token.
      while (start <= token.size()) {
        // For "1/2" the parts are "1" and "2". After "1/" start equals the token's size, where
        // substr still gives an empty part and the loop ends.
        const std::size_t slash = token.find('/', start);
        const std::string part = token.substr(start, slash - start);
        if (!part.empty()) {
          rows.back().push_back(part);
        }
        if (slash == std::string::npos) {
          break;
        }
        if (severalLines) {
          endRow();
        } else {
          rows.emplace_back();
        }
        start = slash + 1;
      }
    }
    if (severalLines) {
      endRow();
    }
  }
  // The last endRow leaves an empty row behind. A blank picture keeps its single empty row.
  if (severalLines && rows.size() > 1 && rows.back().empty()) {
    rows.pop_back();
  }
  return rows;
}

Game::Game(std::uint8_t kind, int boardMax, int lineLength, bool vsComputer) {
  Form.FormCreate();
  Form.Randomize(1);
  // The kind and lengths must be set before CreateBoard; the default arguments keep the board that
  // FormCreate made.
  if (kind != KindDots || boardMax != 15 || lineLength != 5) {
    Form.GameKind = kind;
    Form.LineLength = static_cast<std::int8_t>(lineLength);
    Form.MinBoardMax = static_cast<std::int8_t>(kind == KindDots ? 7 : lineLength - 1);
    Form.FreeBoard();
    Form.CreateBoard(static_cast<std::uint8_t>(boardMax));
  }
  if (Form.VsComputer != vsComputer) {
    Form.N14Click();
  }
}

void Game::Play(const std::vector<Move>& moves) {
  // The earlier mode is put back afterwards, so a caller already in edit mode stays in it.
  const bool edit = Form.EditMode;
  Form.EditMode = true;
  for (const Move& m : moves) {
    const auto result = Form.MakeMove(static_cast<std::int8_t>(m.Row),
                                      static_cast<std::int8_t>(m.Col), PlayerButton[m.Player]);
    EXPECT_EQ(result, 1) << "move " << m.Player << ":" << m.Row << "," << m.Col << " refused";
  }
  Form.EditMode = edit;
}

void Game::PlayPicture(const std::string& picture, int top, int left) {
  std::vector<Move> moves;
  const auto rows = ParsePicture(picture);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      const std::string& t = rows[r][c];
      // Other tokens are passed over but still take up a column.
      if (t == "1" || t == "2") {
        moves.push_back({top + static_cast<int>(r), left + static_cast<int>(c), t[0] - '0'});
      }
    }
  }
  Play(moves);
}

void Game::SetCells(const std::string& picture, int top, int left) {
  const auto rows = ParsePicture(picture);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      const std::string& t = rows[r][c];
      const auto byte = static_cast<std::uint8_t>(t == "." ? 0 : std::stoi(t, nullptr, 16));
      Form.Board[Form.CellIndex(static_cast<std::int8_t>(top + r),
                                static_cast<std::int8_t>(left + c))] = byte;
    }
  }
  Form.UserInfo.DotCount = {0, 0, 0};
  Form.UserInfo.Score[1] = 0;
  Form.UserInfo.Score[2] = 0;
  // Goes over the whole board, since cells outside the picture keep their bytes and count too.
  for (int i = 0; i <= Form.LastIndex; ++i) {
    const int owner = Form.Board[i] & OwnerMask;
    if (owner == 1 || owner == 2) {
      ++Form.UserInfo.DotCount[owner];
      if ((Form.Board[i] & FlagEnclosed) != 0 && Form.GameKind == KindDots) {
        // A captured dot is a point for the other player.
        ++Form.UserInfo.Score[NextPlayer[owner]];
      }
    }
  }
}

std::uint8_t Game::Cell(int row, int col) const {
  // This is the whole byte, flags included; the owner alone needs OwnerMask.
  return Form.Board[Form.CellIndex(static_cast<std::int8_t>(row), static_cast<std::int8_t>(col))];
}

std::string Game::Picture(int top, int left, int rows, int cols) const {
  return RegionPicture(Form, top, left, rows, cols);
}

headless::RecordingCanvas& Game::BoardCanvas() {
  return static_cast<headless::RecordingCanvas&>(*Form.image1.Canvas());
}

headless::RecordingCanvas& Game::StatusCanvas() {
  return static_cast<headless::RecordingCanvas&>(*Form.StatusBar1.Canvas());
}

} // namespace fixture
