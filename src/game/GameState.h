#pragma once
// The game state: every field of the game that is not a window component, in the
// order in which the rules introduce them, so that each is found where the rules name
// it; then the scratch sized for the board.
// Plain data with the coordinate helpers; the rules that change it are the engine's.

#include "game/GameTypes.h"
#include "game/SearchBookkeeping.h"

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

class TGameState {
public:
  // ---- Game state, in declaration order -------------------------------------------
  std::int8_t MaxRow = 0;
  std::int8_t MaxCol = 0;
  std::int16_t CellStep = 0;
  std::uint16_t Margin = 0;
  std::uint16_t GridPitch = 0;
  TUserInfo UserInfo;
  std::vector<std::uint8_t> Board;
  std::vector<std::uint8_t> WideMap;
  std::vector<std::uint8_t> NarrowMap;
  std::int8_t BoardMax = 0;
  std::uint8_t HitRadius = 0;
  std::uint8_t Player = 0;
  std::uint8_t Opponent = 0;
  std::uint16_t PathLen = 0;
  std::vector<std::uint16_t> Path;
  std::vector<std::uint16_t> Contour;
  std::vector<std::uint16_t> Border;
  TBox ContourBox;
  std::vector<MoveRecord> Moves;
  std::uint16_t ContourLen = 0;
  std::uint16_t BorderLen = 0;
  std::uint16_t PathStart = 0;
  std::int16_t ZoomStep = 0;
  std::int16_t MinCellStep = 0;
  std::uint16_t LastIndex = 0;
  std::uint16_t MovesRecorded = 0;
  std::int8_t MinBoardMax = 0;
  std::uint16_t MovesPlayed = 0;
  bool EditMode = false;
  bool Replaying = false;
  // The dots a move captures times DotValue (128): 32 bits, as a capture of 256 dots or
  // more would not fit in 16.
  std::int32_t MoveValue = 0;
  std::uint8_t Depth = 0;
  std::uint8_t Level = 0;
  std::uint16_t CandidateCount = 0;
  std::uint16_t VariantsDone = 0;
  std::uint8_t Radius = 0;
  bool VsComputer = false;
  std::int16_t DotValue = 0;
  std::int16_t CellValue = 0;
  bool Thinking = false;
  bool LoadOk = false;
  std::int8_t MapDelta = 0;
  bool StopRequested = false;
  bool LineMade = false;
  std::int32_t ScreenHeight = 0;
  std::uint8_t GameKind = 0;
  std::int8_t LineLength = 0;
  bool VassalRule = false;

  // ---- Scratch owned for the life of a board (sized by CreateBoard) ----------------
  CellStack VisitedList; // enclosure walk
  CellStack FillPending; // capture fills
  CellStack FillTouched; // capture fills
  // One change log per trial-move depth, reused from move to move.
  std::vector<std::vector<CellChange>> ChangeLogs;
  std::size_t ChangeLogsInUse = 0;
  // Row and column of every cell index, so that CellOf needs no division.
  std::vector<std::int8_t> RowOfCell;
  std::vector<std::int8_t> ColOfCell;
  // The on-board neighbours of every cell in the order the enclosure walk tries them,
  // so that the walk needs no bounds tests.
  struct TWalkNeighbours {
    std::array<std::uint16_t, 8> Cell{};
    std::uint8_t Count = 0;
  };
  std::vector<TWalkNeighbours> WalkNeighbours;
  // Per path position, the first entry of WalkNeighbours the walk has not yet tried there.
  std::vector<std::uint8_t> PathResume;

  // The program's own generator: seeded from the clock by InitGame, re-seedable.
  std::mt19937 Rng;

  // ---- The search's own bookkeeping, apart from the game's fields --------------------
  TSearchBookkeeping Search;

  // ---- Coordinates (game/board.cpp) -------------------------------------------------
  std::uint16_t CellIndex(std::int8_t row, std::int8_t col) const;
  void CellOf(std::uint16_t index, std::int8_t& row, std::int8_t& col) const;
  bool OnBoard(std::int8_t row, std::int8_t col) const;
  bool OnEdge(std::int8_t row, std::int8_t col) const;
  bool OnEdgeIndex(std::uint16_t index) const;
  static std::int8_t MaxOf(std::int8_t a, std::int8_t b);
  static std::int8_t MinOf(std::int8_t a, std::int8_t b);
};

// The coordinate helpers run inside every rule, so they are inline.
inline std::uint16_t TGameState::CellIndex(std::int8_t row, std::int8_t col) const {
  return static_cast<std::uint16_t>(row * (BoardMax + 1) + col);
}

inline void TGameState::CellOf(std::uint16_t index, std::int8_t& row, std::int8_t& col) const {
  row = RowOfCell[index];
  col = ColOfCell[index];
}

inline bool TGameState::OnBoard(std::int8_t row, std::int8_t col) const {
  return row >= 0 && row <= BoardMax && col >= 0 && col <= BoardMax;
}

inline bool TGameState::OnEdge(std::int8_t row, std::int8_t col) const {
  return row == 0 || col == 0 || row == BoardMax || col == BoardMax;
}

inline bool TGameState::OnEdgeIndex(std::uint16_t index) const {
  return OnEdge(RowOfCell[index], ColOfCell[index]);
}
