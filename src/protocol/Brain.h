#pragma once
// The brain's side of the five-in-a-row engine protocol: a manager's command lines in,
// the answers out, and the position and limits the brain plays on. The session thinks
// not itself: a command that wants a move says so, the caller searches and hands the
// move back. Free-style rows of five only.

#include "protocol/Text.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace protocol {

constexpr int SmallestBoard = 5;
constexpr int LargestBoard = 64;
constexpr int RowLength = 5;
// The reason of the ERROR that answers a command for which memory ran out.
inline constexpr const char* OutOfMemoryReason = "not enough memory";

// The rule bits of INFO rule; free-style is none of them.
constexpr int RuleExactFive = 1;
constexpr int RuleContinuous = 2;
constexpr int RuleRenju = 4;
constexpr int RuleCaro = 8;

enum class Owner : std::uint8_t { None = 0, Own = 1, Opponent = 2 };

struct Stone {
  Point At;
  Owner Who = Owner::Own;
};

// A square board and its stones in the order they came.
class Position {
public:
  explicit Position(int size = 0);
  int Size() const { return Lines; }
  const std::vector<Stone>& Stones() const { return List; }
  Owner At(Point point) const;
  bool OnBoard(Point point) const;
  bool Full() const { return List.size() == Cells.size(); }
  // False when the cell is taken or off the board.
  bool Put(Point point, Owner who);
  // False when no stone is there.
  bool Remove(Point point);
  // A row of at least RowLength stones of one owner.
  bool HasRow() const;
  int Count(Owner who) const;

private:
  int Lines = 0;
  std::vector<Owner> Cells;
  std::vector<Stone> List;
};

// What INFO told; a time not told is -1.
struct Settings {
  std::int64_t TimeoutTurn = -1;  // ms; 0: answer at once
  std::int64_t TimeoutMatch = -1; // ms; 0: no limit
  std::int64_t TimeLeft = -1;     // ms of the match left
  std::int64_t MaxMemory = 0;     // bytes; 0: no limit
  int GameType = 1;
  int Rule = 0;
  std::string Folder;
  int MaxDepth = 0;          // 0: none
  std::uint64_t MaxNode = 0; // 0: none
  int ThreadNum = 0;         // 0: the brain chooses
};

// Milliseconds to think on the next move: the turn time and the match time left, each
// less a safety margin for starting, answering and a busy machine, the match time shared
// out over the moves the board may still take. At least 1.
std::int64_t ThinkingTime(const Settings& settings, int emptyCells);
// With neither a turn time nor a match time told.
constexpr std::int64_t DefaultTurnTime = 5000;

struct Reply {
  std::vector<std::string> Lines; // to be sent now, in this order
  bool Think = false;             // the brain is to move on Board()
  bool End = false;               // exit at once
};

struct Identity {
  std::string Name;
  std::string Version;
  std::string Author;
  std::string Country;
};

class BrainSession {
public:
  explicit BrainSession(Identity identity);

  // One line from the manager, without its line end. When it throws (memory ran out),
  // the session is as before the line, but for a board: a BOARD or a stone that fails
  // makes its DONE fail, and a DONE that fails refuses the board.
  Reply Handle(std::string_view line);
  // The move for the Think of the last reply: it goes on the board, and the line to send.
  // When it throws, the board is as it was.
  std::string Play(Point move);
  // No move could be found for that Think: what the command did is undone, and the
  // ERROR line to send.
  std::string Refuse(const std::string& why);
  // What Refuse undoes, without an answer: it cannot fail.
  void Undo() noexcept;

  const Position& Board() const { return Game; }
  const Settings& Info() const { return Told; }
  bool Started() const { return Game.Size() > 0; }

private:
  Reply Start(int size);
  Reply Info(const std::string& argument);
  Reply Move(Position next, const char* command);
  Reply FinishBoard();
  // The command, or when it throws, the position and the limits as before it.
  Reply Whole(std::string_view line);
  Reply Command(std::string_view line);
  static Reply Error(const std::string& why);

  Identity Who;
  Position Game;
  Settings Told;
  // The position before the command whose move is being thought about.
  Position Before;
  bool ReadingBoard = false;
  std::vector<BoardLine> Incoming;
  std::string BoardFault;
  // A stone of the board being read was lost for want of memory.
  bool BoardLost = false;
};

} // namespace protocol
