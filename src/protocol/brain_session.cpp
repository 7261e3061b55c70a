// The brain's session: what each command of the manager does to the position and the
// limits, and what is answered. A command that cannot be carried out is answered with
// ERROR and leaves everything as it was.

#include "protocol/Brain.h"

#include <algorithm>
#include <new>
#include <utility>

namespace protocol {

Position::Position(int size)
    : Lines(size), Cells(static_cast<std::size_t>(size) * static_cast<std::size_t>(size)) {}

bool Position::OnBoard(Point point) const {
  return point.X >= 0 && point.Y >= 0 && point.X < Lines && point.Y < Lines;
}

Owner Position::At(Point point) const {
  if (!OnBoard(point)) {
    return Owner::None;
  }
  return Cells[static_cast<std::size_t>(point.Y * Lines + point.X)];
}

bool Position::Put(Point point, Owner who) {
  if (!OnBoard(point) || At(point) != Owner::None || who == Owner::None) {
    return false;
  }
  // The list first: when it cannot grow, the cell stays free too.
  List.push_back({point, who});
  Cells[static_cast<std::size_t>(point.Y * Lines + point.X)] = who;
  return true;
}

bool Position::Remove(Point point) {
  if (At(point) == Owner::None) {
    return false;
  }
  Cells[static_cast<std::size_t>(point.Y * Lines + point.X)] = Owner::None;
  List.erase(std::find_if(List.begin(), List.end(),
                          [&](const Stone& stone) { return stone.At == point; }));
  return true;
}

bool Position::HasRow() const {
  constexpr int Directions[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
  for (const Stone& stone : List) {
    for (const auto& direction : Directions) {
      // Counted from the row's first stone only, so each row is walked once.
      const Point before{stone.At.X - direction[0], stone.At.Y - direction[1]};
      if (At(before) == stone.Who) {
        continue;
      }
      int length = 0;
      Point at = stone.At;
      while (At(at) == stone.Who) {
        ++length;
        at = {at.X + direction[0], at.Y + direction[1]};
      }
      if (length >= RowLength) {
        return true;
      }
    }
  }
  return false;
}

int Position::Count(Owner who) const {
  return static_cast<int>(std::count_if(List.begin(), List.end(),
                                        [&](const Stone& stone) { return stone.Who == who; }));
}

namespace {

// Kept back from a time limit for starting to think, answering and a busy machine.
std::int64_t Margin(std::int64_t limit) {
  return std::min<std::int64_t>(30 + limit / 20, 500);
}

const char* const NoGame = "no game: START comes first";

std::string RuleText(int rule) {
  std::string names;
  const struct {
    int Bit;
    const char* Name;
  } rules[] = {{RuleExactFive, "exact five"},
               {RuleContinuous, "continuous game"},
               {RuleRenju, "renju"},
               {RuleCaro, "caro"}};
  for (const auto& known : rules) {
    if ((rule & known.Bit) != 0) {
      names += names.empty() ? "" : ", ";
      names += known.Name;
    }
  }
  return "rule " + std::to_string(rule) + (names.empty() ? "" : " (" + names + ")") +
         " is not played: only free-style rows of five (rule 0)";
}

} // namespace

std::int64_t ThinkingTime(const Settings& settings, int emptyCells) {
  std::int64_t budget = -1;
  if (settings.TimeoutTurn == 0) {
    return 1;
  }
  if (settings.TimeoutTurn > 0) {
    budget = settings.TimeoutTurn - Margin(settings.TimeoutTurn);
  }
  // The match time left, when the match has a limit: shared over the moves to come,
  // of which a board with many free cells is expected to hold more.
  std::int64_t left = -1;
  if (settings.TimeoutMatch != 0) {
    left = settings.TimeLeft >= 0 ? settings.TimeLeft : settings.TimeoutMatch;
  }
  if (left >= 0) {
    const std::int64_t movesToCome = std::clamp(emptyCells / 4, 8, 40);
    const std::int64_t share = (left - Margin(left)) / movesToCome;
    budget = budget < 0 ? share : std::min(budget, share);
  }
  if (budget < 0 && settings.TimeoutTurn < 0 && left < 0) {
    budget = DefaultTurnTime - Margin(DefaultTurnTime);
  }
  return std::max<std::int64_t>(1, budget);
}

BrainSession::BrainSession(Identity identity) : Who(std::move(identity)) {}

Reply BrainSession::Error(const std::string& why) {
  return {{"ERROR " + why}, false, false};
}

Reply BrainSession::Start(int size) {
  if (size < SmallestBoard || size > LargestBoard) {
    return Error("a board of " + std::to_string(size) + " lines is not played: " +
                 std::to_string(SmallestBoard) + " to " + std::to_string(LargestBoard));
  }
  Game = Position(size);
  Before = Game;
  return {{"OK"}, false, false};
}

Reply BrainSession::Info(const std::string& argument) {
  const CommandLine info = SplitCommand(argument);
  std::string key = info.Name;
  std::transform(key.begin(), key.end(), key.begin(), [](char ch) {
    return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
  });
  if (key == "folder") {
    Told.Folder = info.Argument;
    return {};
  }
  // Keys of other extensions, and evaluate (the mouse's cell), ask nothing of a brain.
  std::int64_t* time = key == "timeout_turn"    ? &Told.TimeoutTurn
                       : key == "timeout_match" ? &Told.TimeoutMatch
                       : key == "time_left"     ? &Told.TimeLeft
                       : key == "max_memory"    ? &Told.MaxMemory
                                                : nullptr;
  const bool number = time != nullptr || key == "game_type" || key == "rule" ||
                      key == "max_depth" || key == "max_node" || key == "thread_num";
  if (!number) {
    return {};
  }
  const auto value = ParseInteger(info.Argument);
  if (!value || *value < 0) {
    return Error("INFO " + key + " needs a whole number from 0, not \"" + info.Argument + "\"");
  }
  const auto small = static_cast<int>(std::min<std::int64_t>(*value, 1'000'000'000));
  if (time != nullptr) {
    *time = *value;
  } else if (key == "game_type") {
    Told.GameType = small;
  } else if (key == "max_depth") {
    Told.MaxDepth = small;
  } else if (key == "max_node") {
    Told.MaxNode = static_cast<std::uint64_t>(*value);
  } else if (key == "thread_num") {
    Told.ThreadNum = small;
  } else {
    Told.Rule = small;
    // Said at once: a manager that goes on gets the same answer to every move.
    if (Told.Rule != 0) {
      return Error(RuleText(Told.Rule));
    }
  }
  return {};
}

Reply BrainSession::Move(Position next, const char* command) {
  if (Told.Rule != 0) {
    return Error(RuleText(Told.Rule));
  }
  if (next.HasRow()) {
    return Error(std::string(command) + ": the game is over, a row of five is on the board");
  }
  if (next.Full()) {
    return Error(std::string(command) + ": the board is full");
  }
  const int own = next.Count(Owner::Own);
  const int opponent = next.Count(Owner::Opponent);
  // The players take turns: the brain moves first (as many stones each) or second.
  if (own != opponent && own + 1 != opponent) {
    return Error(std::string(command) + ": not the brain's turn with " + std::to_string(own) +
                 " own and " + std::to_string(opponent) + " opponent's stones");
  }
  Before = std::move(Game);
  Game = std::move(next);
  return {{}, true, false};
}

Reply BrainSession::FinishBoard() {
  ReadingBoard = false;
  if (BoardLost) {
    throw std::bad_alloc();
  }
  if (!Started()) {
    return Error(NoGame);
  }
  if (!BoardFault.empty()) {
    return Error(BoardFault);
  }
  Position next(Game.Size());
  for (const BoardLine& line : Incoming) {
    if (line.Field != 1 && line.Field != 2) {
      return Error("BOARD: field " + std::to_string(line.Field) + " at " + FormatPoint(line.At) +
                   " is not played: 1 own, 2 opponent's");
    }
    if (!next.Put(line.At, line.Field == 1 ? Owner::Own : Owner::Opponent)) {
      return Error("BOARD: " + FormatPoint(line.At) +
                   (next.OnBoard(line.At) ? " is named twice" : " is off the board"));
    }
  }
  return Move(std::move(next), "BOARD");
}

Reply BrainSession::Handle(std::string_view line) {
  if (ReadingBoard) {
    if (const auto stone = ParseBoardLine(line)) {
      // A board of thousands of stones is not copied for each of them: a stone that
      // does not fit is remembered, and the board refused at its DONE.
      try {
        Incoming.push_back(*stone);
      } catch (const std::bad_alloc&) {
        BoardLost = true;
      }
      return {};
    }
  }
  try {
    return Whole(line);
  } catch (...) {
    // A board whose DONE or next command fails is refused as a whole. A BOARD has no
    // answer: its stones are taken in, and its DONE refused.
    ReadingBoard = IsCommand(line, "BOARD");
    if (ReadingBoard) {
      BoardLost = true;
      Incoming.clear();
      return {};
    }
    throw;
  }
}

Reply BrainSession::Whole(std::string_view line) {
  Position game = Game;
  Position before = Before;
  Settings told = Told;
  try {
    return Command(line);
  } catch (...) {
    Game = std::move(game);
    Before = std::move(before);
    Told = std::move(told);
    throw;
  }
}

Reply BrainSession::Command(std::string_view line) {
  const CommandLine command = SplitCommand(line);
  if (command.Name.empty()) {
    return {};
  }
  if (ReadingBoard) {
    if (command.Name == "DONE") {
      return FinishBoard();
    }
    if (command.Name == "END") {
      return {{}, false, true};
    }
    // Another command in the middle: the board is refused and the command carried out.
    ReadingBoard = false;
    Reply reply = Error("BOARD: \"" + std::string(line.substr(0, 40)) + "\" before DONE");
    Reply next = Command(line);
    reply.Lines.insert(reply.Lines.end(), next.Lines.begin(), next.Lines.end());
    reply.Think = next.Think;
    reply.End = next.End;
    return reply;
  }
  if (command.Name == "END") {
    return {{}, false, true};
  }
  if (command.Name == "START") {
    const auto size = ParseInteger(command.Argument);
    if (!size) {
      return Error("START needs the board's size, not \"" + command.Argument + "\"");
    }
    return Start(static_cast<int>(std::clamp<std::int64_t>(*size, -1, 1'000'000)));
  }
  if (command.Name == "RECTSTART") {
    const auto size = ParsePoint(command.Argument);
    if (!size) {
      return Error("RECTSTART needs width,height, not \"" + command.Argument + "\"");
    }
    if (size->X != size->Y) {
      return Error("a board of " + std::to_string(size->X) + " x " + std::to_string(size->Y) +
                   " is not played: only square boards");
    }
    return Start(size->X);
  }
  if (command.Name == "INFO") {
    return Info(command.Argument);
  }
  if (command.Name == "ABOUT") {
    return {{"name=\"" + Who.Name + "\", version=\"" + Who.Version + "\", author=\"" + Who.Author +
             "\", country=\"" + Who.Country + "\""},
            false,
            false};
  }
  if (command.Name == "BOARD") {
    ReadingBoard = true;
    BoardLost = false;
    Incoming.clear();
    BoardFault.clear();
    if (!command.Argument.empty()) {
      BoardFault = "BOARD takes no argument";
    }
    return {};
  }
  const bool known = command.Name == "RESTART" || command.Name == "BEGIN" ||
                     command.Name == "TURN" || command.Name == "TAKEBACK";
  if (!known) {
    return {{"UNKNOWN command " + command.Name}, false, false};
  }
  if (!Started()) {
    return Error(NoGame);
  }
  if (command.Name == "RESTART") {
    Game = Position(Game.Size());
    Before = Game;
    return {{"OK"}, false, false};
  }
  if (command.Name == "BEGIN") {
    if (!Game.Stones().empty()) {
      return Error("BEGIN on a board that is not empty");
    }
    return Move(Game, "BEGIN");
  }
  const auto point = ParsePoint(command.Argument);
  if (!point) {
    return Error(command.Name + " needs X,Y, not \"" + command.Argument + "\"");
  }
  if (!Game.OnBoard(*point)) {
    return Error(command.Name + " " + FormatPoint(*point) + ": off the board");
  }
  if (command.Name == "TAKEBACK") {
    if (!Game.Remove(*point)) {
      return Error("TAKEBACK " + FormatPoint(*point) + ": no stone there");
    }
    return {{"OK"}, false, false};
  }
  Position next = Game;
  if (!next.Put(*point, Owner::Opponent)) {
    return Error("TURN " + FormatPoint(*point) + ": the cell is taken");
  }
  return Move(std::move(next), "TURN");
}

std::string BrainSession::Play(Point move) {
  std::string answer = FormatPoint(move);
  Position next = Game;
  if (!next.Put(move, Owner::Own)) {
    return Refuse("no move found");
  }
  Position before = next;
  Before = std::move(before);
  Game = std::move(next);
  return answer;
}

std::string BrainSession::Refuse(const std::string& why) {
  std::string answer = "ERROR " + why;
  Undo();
  return answer;
}

void BrainSession::Undo() noexcept {
  // Before is not looked at again until a command sets it: swapped, nothing is copied.
  std::swap(Game, Before);
}

} // namespace protocol
