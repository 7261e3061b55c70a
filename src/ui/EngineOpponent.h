#pragma once
// Another program's five-in-a-row engine as the computer opponent of the window. The
// program is started with an argument list in its own folder, told the game and the
// position by the engines' protocol, and heard without blocking the window. Whatever it
// does wrong (not starting, ending, garbage, an illegal cell, silence past its time)
// stops it with a message that names it, and the game stays as it was.

#include "protocol/Host.h"
#include "ui/vcl/Process.h"

#include <memory>
#include <string>
#include <vector>

class TForm1;

class TEngineOpponent {
public:
  explicit TEngineOpponent(TForm1& form);
  ~TEngineOpponent();
  TEngineOpponent(const TEngineOpponent&) = delete;
  TEngineOpponent& operator=(const TEngineOpponent&) = delete;

  // The executable; empty for none. A new choice ends the program that ran.
  const std::string& Program() const { return Path; }
  void Choose(const std::string& program);
  // Its file name, as messages name it.
  std::string Name() const;

  // Whether the computer's moves of the game now come from the program.
  bool Plays() const;
  // A move has been asked for and not yet made.
  bool Waiting() const { return State != Phase::Idle; }
  // Asks for the move of the player to move; it is played when it comes.
  void AskMove();
  // The stop command: the move asked for is not made, and the program is ended.
  void Abandon();
  // The window closes: the program is ended.
  void Close();

  // What the program wrote to its standard error, the latest part of it.
  const std::string& ErrorOutput() const { return Errors; }

  // The patience beyond the time the program is told for a move ("Время на ход...").
  int ToleranceMs = 3000;
  // How long a program may take to start and answer START.
  int StartTimeMs = 10000;

private:
  enum class Phase { Idle, Starting, Greeting, Thinking };

  protocol::Position Now() const;
  void Launch();
  void Greet();
  void Ask();
  void Take(std::string_view bytes);
  void Play(protocol::Point move);
  // Ends the program and the wait, the game as it was; the message says what it did.
  void Fail(const std::string& what);
  void EndProgram();
  void EndWaiting();

  TForm1& Form;
  std::string Path;
  std::unique_ptr<vcl::TProcess> Process;
  // Programs told to end that have not ended yet.
  std::vector<std::unique_ptr<vcl::TProcess>> Ending;
  protocol::EngineClient Client;
  protocol::LineSplitter Lines;
  Phase State = Phase::Idle;
  std::string Errors;
};
