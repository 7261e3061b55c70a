#pragma once
// The host's side of the protocol: what the program sends another program's engine for
// a game and a move, and what each line the engine answers means. The process itself
// belongs to the window; here is only text, so that every answer can be tried on it.

#include "protocol/Brain.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace protocol {

enum class AnswerKind { Move, Ok, Message, Debug, Error, Unknown, Suggest, Other };

struct Answer {
  AnswerKind Kind = AnswerKind::Other;
  Point At;         // Move, Suggest
  std::string Text; // the rest of the line after the keyword; the whole line for Other
};
Answer ParseAnswer(std::string_view line);

class EngineClient {
public:
  enum class Expecting { Nothing, StartOk, Move };

  struct Event {
    enum Kind {
      None,    // nothing to act on (a DEBUG line, an empty line)
      Ready,   // START was accepted
      Moved,   // the engine played At, a free cell of the board it was given
      Message, // a MESSAGE (or ERROR out of turn) to show
      Fault,   // the engine failed: Text says what it did
    } What = None;
    Point At;
    std::string Text;
  };

  // START and the INFO keys for a new game on a board of size lines.
  std::vector<std::string> StartGame(int size,
                                     const std::vector<std::pair<std::string, std::string>>& info);
  // The lines that ask for a move in position now, with Own the engine's stones: TURN
  // when the engine knows the position but the opponent's last stone, BEGIN on an empty
  // board it knows to be empty, BOARD otherwise (after a load, a take-back, an edit).
  std::vector<std::string> AskMove(const Position& now);
  // What a line of the engine means in the state the client is in.
  Event Take(std::string_view line);
  // The engine's game is no longer known (it was stopped): the next game starts anew.
  void Forget();

  Expecting Waiting() const { return State; }
  bool Started() const { return Known.Size() > 0 || State == Expecting::StartOk; }
  int Size() const { return Known.Size(); }

private:
  Expecting State = Expecting::Nothing;
  int Pending = 0; // the size of the START being answered
  Position Known;  // the position as the engine knows it
  Position Asked;  // the position of the move asked for
};

} // namespace protocol
