// The host's session with another program's engine: which command asks for the next
// move, and what the engine's answers mean. A move is checked against the board it
// was asked on; anything the protocol does not allow there is a fault of the engine.

#include "protocol/Host.h"

#include "text/Texts.h"

namespace protocol {

namespace {

// The keyword of a line in capitals, and what follows it.
bool Keyword(const CommandLine& line, const char* name) {
  return line.Name == name;
}

// Known plus the one stone of the opponent that now has beyond it.
bool OneOpponentStoneMore(const Position& known, const Position& now, Point& added) {
  if (known.Size() != now.Size() || now.Stones().size() != known.Stones().size() + 1) {
    return false;
  }
  for (const Stone& stone : known.Stones()) {
    if (now.At(stone.At) != stone.Who) {
      return false;
    }
  }
  for (const Stone& stone : now.Stones()) {
    if (known.At(stone.At) == Owner::None) {
      added = stone.At;
      return stone.Who == Owner::Opponent;
    }
  }
  return false;
}

} // namespace

Answer ParseAnswer(std::string_view line) {
  if (const auto point = ParsePoint(line)) {
    return {AnswerKind::Move, *point, {}};
  }
  const CommandLine command = SplitCommand(line);
  const struct {
    const char* Name;
    AnswerKind Kind;
  } keywords[] = {{"OK", AnswerKind::Ok},           {"MESSAGE", AnswerKind::Message},
                  {"DEBUG", AnswerKind::Debug},     {"ERROR", AnswerKind::Error},
                  {"UNKNOWN", AnswerKind::Unknown}, {"SUGGEST", AnswerKind::Suggest}};
  for (const auto& keyword : keywords) {
    if (!Keyword(command, keyword.Name)) {
      continue;
    }
    if (keyword.Kind == AnswerKind::Suggest) {
      const auto point = ParsePoint(command.Argument);
      if (!point) {
        break;
      }
      return {AnswerKind::Suggest, *point, {}};
    }
    if (keyword.Kind == AnswerKind::Ok && !command.Argument.empty()) {
      break;
    }
    return {keyword.Kind, {}, command.Argument};
  }
  return {AnswerKind::Other, {}, std::string(line)};
}

std::vector<std::string>
EngineClient::StartGame(int size, const std::vector<std::pair<std::string, std::string>>& info) {
  std::vector<std::string> lines = {"START " + std::to_string(size)};
  for (const auto& [key, value] : info) {
    lines.push_back("INFO " + key + " " + value);
  }
  State = Expecting::StartOk;
  Pending = size;
  Known = Position();
  return lines;
}

std::vector<std::string> EngineClient::AskMove(const Position& now) {
  Asked = now;
  State = Expecting::Move;
  Point added;
  if (now.Stones().empty() && Known.Size() == now.Size() && Known.Stones().empty()) {
    return {"BEGIN"};
  }
  if (OneOpponentStoneMore(Known, now, added)) {
    return {"TURN " + FormatPoint(added)};
  }
  std::vector<std::string> lines = {"BOARD"};
  for (const Stone& stone : now.Stones()) {
    lines.push_back(FormatPoint(stone.At) + (stone.Who == Owner::Own ? ",1" : ",2"));
  }
  lines.push_back("DONE");
  return lines;
}

void EngineClient::Forget() {
  State = Expecting::Nothing;
  Known = Position();
}

EngineClient::Event EngineClient::Take(std::string_view line) {
  const Answer answer = ParseAnswer(line);
  const auto fault = [&](const std::string& what) {
    State = Expecting::Nothing;
    Known = Position();
    return Event{Event::Fault, {}, what};
  };
  switch (answer.Kind) {
  case AnswerKind::Debug:
    return {};
  case AnswerKind::Message:
    return {Event::Message, {}, answer.Text};
  case AnswerKind::Suggest:
    // Only a manager that asked for a suggestion plays it; this one never asks.
    return {};
  case AnswerKind::Error:
  case AnswerKind::Unknown:
    if (State == Expecting::Nothing) {
      // Said of an INFO, which asks for no answer: shown, and the game goes on.
      return {Event::Message, {}, std::string(line)};
    }
    return fault(txt::Format(
        State == Expecting::StartOk ? txt::EngineRefusedStart : txt::EngineRefusedMove, {line}));
  case AnswerKind::Ok:
    if (State == Expecting::StartOk) {
      State = Expecting::Nothing;
      Known = Position(Pending);
      return {Event::Ready, {}, {}};
    }
    return {};
  case AnswerKind::Move: {
    if (State != Expecting::Move) {
      return fault(txt::Format(txt::EngineUnaskedMove, {FormatPoint(answer.At)}));
    }
    if (!Asked.OnBoard(answer.At)) {
      return fault(txt::Format(txt::EngineOffBoard, {FormatPoint(answer.At)}));
    }
    if (Asked.At(answer.At) != Owner::None) {
      return fault(txt::Format(txt::EngineTakenCell, {FormatPoint(answer.At)}));
    }
    State = Expecting::Nothing;
    Known = Asked;
    Known.Put(answer.At, Owner::Own);
    return {Event::Moved, answer.At, {}};
  }
  case AnswerKind::Other:
    if (line.empty()) {
      return {};
    }
    break;
  }
  return fault(txt::Format(txt::EngineGarbage, {line.substr(0, 80)}));
}

} // namespace protocol
