#pragma once
// The main window and the whole game state. Every rule and command is a method of
// TForm1 acting on its fields; the methods are implemented in the subsystem folders.

#include "ui/vcl/Platform.h"

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

// Cell byte: bits 0-1 the owner, the rest flags of the dots game.
constexpr std::uint8_t OwnerMask = 0x03;
constexpr std::uint8_t FlagEnclosed = 0x04;
constexpr std::uint8_t FlagOnPath = 0x08;
constexpr std::uint8_t FlagEverCaptured = 0x10;
constexpr std::uint8_t FlagFilled = 0x40;
constexpr std::uint8_t FlagBorder = 0x80;
// What a change log keeps of a byte: neither the unused bit 5 nor FlagFilled.
constexpr std::uint8_t LoggedBits = 0x9F;

constexpr std::uint16_t NoCell = 0xFFFF;

// Indexed by player 1..2; element 0 unused.
constexpr std::array<std::uint8_t, 3> NextPlayer = {0, 2, 1};
constexpr std::array<std::uint8_t, 3> PlayerButton = {0, 0, 1};

constexpr std::uint8_t KindDots = 0;
constexpr std::uint8_t KindLines = 1;

// A stack of cell indices whose element 0 holds the count. Sized once by its owner for
// the largest use it has; never bounds-checked.
using CellStack = std::vector<std::uint16_t>;
inline void StackPush(CellStack& stack, std::uint16_t cell) {
  ++stack[0];
  stack[stack[0]] = cell;
}
inline std::uint16_t StackPop(CellStack& stack) {
  const std::uint16_t cell = stack[stack[0]];
  --stack[0];
  return cell;
}
inline void StackClear(CellStack& stack) {
  stack[0] = 0;
}

// Top row, left column, bottom row, right column.
struct TBox {
  std::int8_t Top = 0;
  std::int8_t Left = 0;
  std::int8_t Bottom = 0;
  std::int8_t Right = 0;
};

struct CellChange {
  std::uint16_t Index = 0;
  std::uint8_t OldValue = 0;
};

struct MoveRecord {
  std::uint8_t Player = 0;
  std::uint16_t Index = 0;
  // DotCount[1], DotCount[2] and Score[1], Score[2] just before the move.
  std::array<std::uint16_t, 2> SavedDotCounts{};
  std::array<std::uint16_t, 2> SavedScores{};
  std::uint16_t ChangeCount = 0;
  // The change log of a trial move; it points into ChangeLogs, null otherwise.
  CellChange* Changes = nullptr;
};

struct TUserInfo {
  std::array<std::string, 3> PlayerName;
  std::array<vcl::TColor, 3> PlayerColor{};
  std::array<std::uint16_t, 3> DotCount{};
  std::array<std::uint16_t, 3> Score{};
  std::uint8_t DotRadius = 0;
};

class TForm1 {
public:
  explicit TForm1(vcl::Platform& platform);
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;
  ~TForm1();

  vcl::Platform& Host;

  // ---- Components ----------------------------------------------------------------
  vcl::TImage image1;
  vcl::TStatusBar StatusBar1;
  vcl::TMenuItem N1, N2, N3, N4, N5, N6, N7, N8, N9, N10, N11, N12, N13, N14, N15, N16, N17, N18,
      N19, N20, N21, N22, N23, N24, N25, N26, N27, N28;
  // Top-level items in display order.
  std::vector<vcl::TMenuItem*> MainMenu1;
  vcl::TTimer Timer1;
  vcl::TFileDialog SaveDialog1;
  vcl::TFileDialog OpenDialog1;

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
  // Wider than the 16 bits of old so that a capture of 256 dots or more keeps its value.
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

  // ---- Game core: board, coordinates, levels (game/board.cpp) ---------------------
  std::uint16_t CellIndex(std::int8_t row, std::int8_t col) const;
  void CellOf(std::uint16_t index, std::int8_t& row, std::int8_t& col) const;
  bool OnBoard(std::int8_t row, std::int8_t col) const;
  bool OnEdge(std::int8_t row, std::int8_t col) const;
  bool OnEdgeIndex(std::uint16_t index) const;
  static std::int8_t MaxOf(std::int8_t a, std::int8_t b);
  static std::int8_t MinOf(std::int8_t a, std::int8_t b);
  std::uint8_t MaxLevel(std::uint8_t boardMax);
  std::uint8_t DefaultLevel();
  std::uint8_t LevelRadius() const;
  void SetLevelCaption();
  bool GameOver() const;
  void CreateBoard(std::uint8_t size);
  void FreeBoard();
  void ResetBoard();
  // The program's own generator: seeded from the clock by InitGame, re-seedable.
  void Randomize(std::uint32_t seed);
  int Random(int n);
  std::mt19937 Rng;

  // ---- Moves and turn flow (game/moves.cpp) ----------------------------------------
  std::int16_t PlaceDot(std::int8_t row, std::int8_t col, std::uint8_t button);
  std::int16_t MakeMove(std::int8_t row, std::int8_t col, std::uint8_t button);
  void LogChange(std::uint16_t index);
  void BoardClick(std::int8_t row, std::int8_t col, std::uint8_t button);
  void N25Click();
  void N7Click();
  void N14Click();

  // ---- Test support (game/consistency.cpp) -----------------------------------------
  // Empty when the derived state agrees with the board, else a description of the fault.
  std::string CheckConsistency() const;
  // Keeps the candidate maps as they stand now, at the root of a search, for the check
  // above to measure the trial moves' marks against; call it after the maps are built.
  void SnapshotMapsForCheck();
  // The part of the check that holds only while Thinking is set.
  std::string CheckSearchMaps() const;

  // ---- Dots game: enclosure search (dots/enclosure.cpp) ----------------------------
  bool OwnDotAt(std::int8_t row, std::int8_t col, int direction) const;
  std::uint8_t CountLinks(std::int8_t row, std::int8_t col) const;
  void FindEnclosures(std::int8_t row, std::int8_t col);
  std::uint16_t NextPathDot(std::uint16_t cell) const;
  bool IsAdjacent(std::uint16_t a, std::uint16_t b) const;
  void BuildContour();
  void ResetBox(TBox& box) const;
  static void ExtendBoxCell(std::int8_t row, std::int8_t col, TBox& box);
  void ExtendBox(TBox& box, const std::vector<std::uint16_t>& list, int last) const;
  std::uint8_t CrossingCode(std::uint16_t target, std::uint16_t cell) const;
  static std::uint16_t NextContourIndex(std::uint16_t i, std::uint16_t last);
  bool InsideContour(std::uint16_t target);
  bool ScanContourBox();

  // ---- Dots game: capture fill, territory, scoring (dots/capture.cpp) -------------
  bool IsPassable(std::uint8_t cellByte) const;
  void ExpandFill(CellStack& stack, std::uint16_t cell);
  bool CaptureFill(std::int8_t row, std::int8_t col);
  void CheckPlacedInside(std::int8_t row, std::int8_t col);
  bool PlacedInsideFill(std::int8_t row, std::int8_t col);

  // ---- Dots game: enclosure drawing (dots/enclosure_drawing.cpp) ------------------
  std::uint16_t NextBorderCell(std::uint16_t cell) const;
  void BorderTrace(std::int8_t row, std::int8_t col);
  void DrawEnclosure();
  void FreeBorder();
  void MarkCaptured(std::uint16_t cell);

  // ---- Five-in-a-row (lines/line_check.cpp) ---------------------------------------
  std::uint8_t CheckLine(std::int8_t row, std::int8_t col);
  void DrawLine(std::int8_t rowStart, std::int8_t colStart, std::int8_t rowEnd, std::int8_t colEnd);

  // ---- Computer opponent (computer/*.cpp) -----------------------------------------
  void MarkNeighbourhood(std::int8_t row, std::int8_t col);
  void BuildCandidateMaps();
  bool IsRootCandidate(std::uint16_t cell) const;
  void ComputerMove();
  std::int64_t SearchMove(std::uint16_t cell);
  std::int16_t EvaluateMove(std::uint16_t cell);
  void N19Click();
  // MakeMove calls made by SearchMove since the counter was last cleared.
  std::uint64_t NodeCount = 0;
  // When set, told each root candidate's full value (search plus static) as it is found.
  std::function<void(std::uint16_t cell, std::int64_t value)> RootValueObserver;
  // CountLinks(row, col) for Player from a table: the last ply asks it of nearly every
  // cell it passes.
  std::uint8_t OwnGroups(std::int8_t row, std::int8_t col) const;
  // Outside this box WideMap is 0, so no reply can qualify there: set by
  // BuildCandidateMaps, widened by the search around each trial dot.
  TBox ReplyBox;

  // ---- Move history (record/history.cpp) ------------------------------------------
  void TakeBack();
  void StepBack();
  void StepForward();
  void N23Click();
  void N24Click();
  void N18Click();
  void N28Click();
  void N22Click();
  // The candidate maps and the position at the root of the search in progress, as
  // SnapshotMapsForCheck() left them; read only by CheckConsistency().
  struct TMapsSnapshot {
    bool Taken = false;
    std::uint16_t RootMovesPlayed = 0;
    std::uint16_t LastIndex = 0;
    std::uint8_t Radius = 0;
    std::uint8_t GameKind = 0;
    std::vector<std::uint8_t> Board;
    std::vector<std::uint8_t> WideMap;
    std::vector<std::uint8_t> NarrowMap;
  };
  TMapsSnapshot MapsSnapshot;

  // ---- Position files (record/position_file.cpp) ----------------------------------
  void N11Click();
  // Writes the game to fileName; false after a message has been shown.
  bool SavePosition(const std::string& fileName);
  void ReportDiskFull();
  void N12Click();
  void LoadPosition(const std::string& fileName);
  void ProcessCommandLine();
  // A position file open for reading, line by line (record/line_reader.h).
  class LineReader;
  // Reads the next line and plays it when it is a move line; clears LoadOk when invalid.
  void ReadMoveLine(LineReader& file);
  // LoadPosition on the bytes of a file held in memory; fileName only names the kind.
  void LoadPositionData(const std::string& data, const std::string& fileName);
  // LoadPosition's work once the file is open.
  void LoadPositionFrom(LineReader& file, const std::string& fileName);

  // ---- Board view and mouse input (ui/view.cpp) -----------------------------------
  void DrawGrid();
  void DrawDot(std::int8_t row, std::int8_t col);
  void ShowScore();
  void ShowTurn();
  // The intersection nearest to a pixel coordinate along one axis, if within HitRadius.
  bool HitAxis(int pixel, int& line) const;
  void image1MouseDown(int button, int x, int y);
  void image1MouseMove(int x, int y);

  // ---- Main window and start-up (ui/main_window.cpp) ------------------------------
  void FormCreate();
  void InitGame();
  // Returns true when the window may close.
  bool FormClose();
  void N13Click();

  // ---- Dialogs and commands (ui/commands.cpp) -------------------------------------
  void NewGame();
  void N3Click();
  void N4Click();
  void N5Click();
  void N6Click();
  void N15Click();
  // Where the program at programPath finds its help text once installed; empty when
  // the build names no data folder.
  static std::string InstalledHelpFile(const std::string& programPath);

  // ---- Window fitting and zoom (ui/fitting.cpp) -----------------------------------
  void CorrectSize();
  void Timer1Timer();
  void CheckVisible();
  void FitToScreen();
  void N26Click();
  void N27Click();

private:
  void BuildMenu();
};

// The coordinate helpers run inside every rule, so they are inline.
inline std::uint16_t TForm1::CellIndex(std::int8_t row, std::int8_t col) const {
  return static_cast<std::uint16_t>(row * (BoardMax + 1) + col);
}

inline void TForm1::CellOf(std::uint16_t index, std::int8_t& row, std::int8_t& col) const {
  row = RowOfCell[index];
  col = ColOfCell[index];
}

inline bool TForm1::OnBoard(std::int8_t row, std::int8_t col) const {
  return row >= 0 && row <= BoardMax && col >= 0 && col <= BoardMax;
}

inline bool TForm1::OnEdge(std::int8_t row, std::int8_t col) const {
  return row == 0 || col == 0 || row == BoardMax || col == BoardMax;
}

inline bool TForm1::OnEdgeIndex(std::uint16_t index) const {
  return OnEdge(RowOfCell[index], ColOfCell[index]);
}
