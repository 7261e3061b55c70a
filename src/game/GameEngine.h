#pragma once
// The game engine: the rules of both games, the move history and the computer's search,
// as methods acting on the game state it derives from. The window (TForm1) derives from
// the engine and adds its components, menu handlers, view and files; it stays a thin
// layer so that everything a game does can be run, copied and tested without one.
//
// The search plays its trial moves on the one live board with MakeMove and undoes each
// with TakeBack from a change log, rather than copying the position at every node: a
// move changes a handful of cells while a copy would cost the whole board and its maps
// millions of times per computer move. A whole engine is copied only once per search
// worker; the copy shares nothing with the original and has no host, so it draws, shows
// and polls nothing.
//
// Which methods draw and which only compute follows Thinking: the search plays its trial
// moves with the very methods a person's moves use, and none of those may show on the
// board. Drawing also needs a host (THostLink), which only the window's own engine has.
//
// What a game kind (GameKind) supplies:
// - its row of GameKinds (game/GameKind.h): whether dots enclose, whether rows win, the
//   least board, the style of its search, the picture of a dot, what its position file
//   names in the header;
// - the rule of a move: its case in PlaceDot (game/moves.cpp), with its own rule
//   files beside dots/ and lines/;
// - the static value of a candidate: its case in EvaluateMove (computer/evaluate.cpp);
// - its position files: the kind a name tells (NamesDotsFile, record/position_file.cpp),
//   its record in other programs' formats (RecordOf, exchange/convert.cpp);
// - in the window and gorvel-cli: the formats it is saved in (TForm1::N11Click,
//   the convert command) and its description (the show command).

#include "game/EngineHost.h"
#include "game/GameKind.h"
#include "game/GameState.h"
#include "lines/RowThreats.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

class TGameEngine : public TGameState {
public:
  TGameEngine() = default;
  // The copy has the board, the maps, the moves up to MovesPlayed with change logs of
  // its own, and scratch sized for the board; no host, no redo tail, no observer.
  TGameEngine(const TGameEngine& other);
  // Takes over other's game; keeps its own host and observer.
  TGameEngine& operator=(const TGameEngine& other);
  ~TGameEngine() = default;

  // Set by the window; empty in a copy.
  THostLink Host;

  // The row of GameKind; an unknown kind stops in the checked build.
  const TGameKind& Kind() const { return KindRow(GameKind); }

  // ---- Game core: board, levels (game/board.cpp) -----------------------------------
  std::uint8_t MaxLevel(std::uint8_t boardMax);
  std::uint8_t DefaultLevel();
  std::uint8_t LevelRadius() const;
  // Level with the candidate radius that goes with it, and the menu's caption.
  void SetLevel(std::uint8_t level);
  void SetLevelCaption();
  bool GameOver() const;
  void CreateBoard(std::uint8_t size);
  void FreeBoard();
  void ResetBoard();
  void Randomize(std::uint32_t seed);
  int Random(int n);

  // ---- Start-up (game/start_up.cpp) ------------------------------------------------
  // The game every start begins with: dots, 16 x 16 lines, the default level, against
  // the computer, the generator seeded from the clock. Drawn on the host, if any.
  void SetUpDefaultGame();
  // Stops the search in progress at its next poll: no move is made.
  void RequestStop();

  // ---- Moves and turn flow (game/moves.cpp) ----------------------------------------
  std::int16_t PlaceDot(std::int8_t row, std::int8_t col, std::uint8_t button);
  std::int16_t MakeMove(std::int8_t row, std::int8_t col, std::uint8_t button);
  void LogChange(std::uint16_t index);
  void BoardClick(std::int8_t row, std::int8_t col, std::uint8_t button);

  // ---- Board picture and status line (game/board_view.cpp) --------------------------
  void DrawGrid();
  void DrawDot(std::int8_t row, std::int8_t col);
  void ShowScore();
  void ShowTurn();

  // ---- Test support (game/consistency.cpp) -----------------------------------------
  // Empty when the derived state agrees with the board, else a description of the fault.
  std::string CheckConsistency() const;
  // Keeps the candidate maps as they stand now, at the root of a search, for the check
  // above to measure the trial moves' marks against; call it after the maps are built.
  void SnapshotMapsForCheck();
  // Ends what the snapshot says, so that a later check cannot measure against it.
  void DropMapsSnapshot();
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
  // The search exactly as the game defines it: every root candidate valued to the last
  // ply. It stays as the reference that the bounded search is checked against.
  std::int64_t SearchMove(std::uint16_t cell);
  // The same value where it lies strictly between alpha and beta; otherwise a bound on
  // the far side of the one crossed (at most alpha, or at least beta), which is all the
  // caller can use. The moves it tries and their effects are those of SearchMove.
  std::int64_t SearchBounded(std::uint16_t cell, std::int64_t alpha, std::int64_t beta);
  // The last-ply pruning of the dots game: true when the trial move at (row, col) is
  // not played and counts as 0.
  bool PrunedOnLastPly(std::int8_t row, std::int8_t col) const;
  // What the trial move just made gains its mover in search values, at the ply Depth.
  std::int64_t TrialGain() const;
  // Widens ReplyBox by the reach of the marks of a trial dot at (row, col).
  void WidenReplyBox(std::int8_t row, std::int8_t col);
  // The trial move of the bounded search at a node and its undoing: the dot, its gain,
  // the key of the trial dots, the ply and the reply box.
  struct TTrialDot {
    std::int64_t Gain = 0;
    std::uint64_t Placed = 0;
    TBox OuterBox;
  };
  TTrialDot PlaceTrialDot(std::uint16_t cell);
  void LiftTrialDot(const TTrialDot& dot);
  // The parallel search: the first-ply replies of the root candidate just placed, in the
  // order of Search.OwnReplies->Cells, with idle workers helping; the values taken in as
  // the reply loop of SearchBounded takes them, into largest and replied.
  void ShareReplies(std::uint16_t cell, std::int64_t replyAlpha, std::int64_t replyBeta,
                    std::int64_t& largest, bool& replied);
  // An idle worker: searches one reply another worker offers; false when none was offered
  // within a moment.
  bool HelpWithReplies();
  // The root loop's choice so far.
  struct TRootChoice {
    std::int64_t Best = std::numeric_limits<std::int64_t>::min();
    std::uint16_t Cell = 0;
    bool Found = false;
  };
  // The window of the bounded search for a root candidate with the static value statik.
  std::int64_t RootAlpha(const TRootChoice& choice, std::int64_t statik) const;
  std::int64_t RootBeta(std::int64_t statik) const;
  // One step of the root loop once the candidate's value is known: the observer, the
  // comparison and its coin, the progress text. True when the loop ends here.
  bool DecideRootCandidate(std::uint16_t cell, std::int64_t value, TRootChoice& choice);
  // The root loop of the bounded search with worker threads on copies of the engine.
  void SearchRootInParallel(int threads, TRootChoice& choice);
  // The workers a bounded search uses: Search.Threads, or the CPUs the process may use.
  int SearchWorkers() const;
  void ShowProgress();
  // The root of a search, the computer's move or the analysis: a change log for every
  // trial depth, no killers, Depth 0 and the candidate maps built.
  void PrepareSearchRoot();
  // An empty transposition memory for the bounded search about to run, where it is used.
  void PrepareTranspositions();
  // Five-in-a-row: the board as the row test reads it, and the cells that complete a row
  // on it, learnt at the root of the bounded search.
  lines::TRowView RowView() const;
  void PrepareRowThreats();
  // Five-in-a-row, with the placed-th trial dot just made by mover and the replies of
  // replier on replyPly, the ply before the last: the reply that counts, as the scan of
  // SearchMove would find it.
  std::int64_t RepliesBeforeTheLastPly(std::size_t placed, std::uint8_t replier, std::uint8_t mover,
                                       int replyPly) const;
  // Five-in-a-row, entered with Depth two plies before the last: SearchBounded's value of
  // the cell, which is always exact, with no trial move.
  std::int64_t SearchTwoPliesBeforeTheLast(std::uint16_t cell);
  std::int16_t EvaluateMove(std::uint16_t cell);
  // When set, the computer's answer to a person's move comes from here instead of
  // ComputerMove: the window's strong opponent.
  std::function<void()> ComputerAnswer;
  // When set, told each root candidate's full value (search plus static) as it is found;
  // the bounded search tells only a bound for a candidate below the best so far.
  std::function<void(std::uint16_t cell, std::int64_t value)> RootValueObserver;
  // CountLinks(row, col) for Player from a table: the last ply asks it of nearly every
  // cell it passes.
  std::uint8_t OwnGroups(std::int8_t row, std::int8_t col) const;

  // ---- Move history (record/history.cpp) ------------------------------------------
  void TakeBack();
  void StepBack();
  void StepForward();
  // Draws the position anew and leaves it as it was: the board is never painted from the
  // state, so the moves are replayed on a clean one. The menus follow StepBack's.
  void RedrawByReplay();

  // ---- Position files (record/position_file.cpp) ----------------------------------
  // Writes the game to fileName; false after a message has been shown.
  bool SavePosition(const std::string& fileName);
  void ReportDiskFull();
  void LoadPosition(const std::string& fileName);
  // A position file open for reading, line by line (record/line_reader.h).
  class LineReader;
  // Reads the next line and plays it when it is a move line; clears LoadOk when invalid.
  void ReadMoveLine(LineReader& file);
  // LoadPosition on the bytes of a file held in memory; fileName only names the kind.
  void LoadPositionData(const std::string& data, const std::string& fileName);
  // LoadPosition's work once the file is open; a failed allocation is thrown on.
  void LoadPositionFrom(LineReader& file, const std::string& fileName);
  // Runs a step that replaces the game (a load) whole or not at all: when an allocation
  // fails in it, the game is put back as it was, drawn again, and the lack of memory
  // told; when the user calls the load off, the game is put back without a word. False
  // in both cases.
  bool WholeOrNothing(const std::function<void()>& step);
  // Thrown by LoadProgress when the user has called the load off.
  struct TLoadCancelled {};
  // How far a load has read; throws TLoadCancelled when the user called it off.
  void LoadProgress(std::uint64_t done, std::uint64_t total);
  // Ends what LoadProgress began in the window (the menus, the progress text).
  void LoadFinished();
  // Calls LoadFinished however the load it guards is left.
  class TLoadEnd {
  public:
    explicit TLoadEnd(TGameEngine& engine) : Engine(engine) {}
    TLoadEnd(const TLoadEnd&) = delete;
    TLoadEnd& operator=(const TLoadEnd&) = delete;
    ~TLoadEnd();

  private:
    TGameEngine& Engine;
  };
  // The picture, the turn line and the menus of the game as it stands, after the state
  // was put back under them.
  void RedrawAfterRestore() noexcept;

  // ---- Records of other programs (exchange/convert.cpp) ---------------------------
  // The dots a record placed as the setup of its first node, in order. Written as SGF,
  // the dots the game still begins with are setup again; a new board forgets them.
  struct TSetupDot {
    std::uint8_t Player = 1;
    std::uint16_t Index = 0;
  };
  std::vector<TSetupDot> RecordSetup;

private:
  // Points the trial moves' change logs copied from other at this engine's own logs.
  void AdoptChangeLogs(const TGameEngine& other);
};
