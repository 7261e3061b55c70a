// Another program's engine as the computer opponent: its life (start, the game, the
// moves, the end) as answers come in, and its faults.

#include "ui/EngineOpponent.h"
#include "ui/GamePoint.h"

#include "record/cp1251.h"
#include "text/Texts.h"

namespace {

// What is kept of the program's standard error: its latest part.
constexpr std::size_t ErrorsKept = 64 * 1024;
// The memory the program is told it may use.
constexpr const char* MemoryForEngine = "536870912";

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) {
    return ".";
  }
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string Seconds(int ms) {
  const std::string whole = std::to_string(ms / 1000);
  const int tenths = (ms % 1000) / 100;
  return tenths == 0 ? whole : whole + "," + std::to_string(tenths);
}

} // namespace

TEngineOpponent::TEngineOpponent(TForm1& form) : Form(form) {}

TEngineOpponent::~TEngineOpponent() {
  // The window is going: the programs are ended and heard no more, not even their errors.
  for (auto* process : {&Process}) {
    if (*process) {
      (*process)->OnErrorOutput = nullptr;
    }
  }
  for (auto& process : Ending) {
    process->OnErrorOutput = nullptr;
  }
  if (Process) {
    Process->OnStarted = nullptr;
    Process->OnFailedToStart = nullptr;
    Process->OnOutput = nullptr;
    Process->OnFinished = nullptr;
    Process->OnTimeout = nullptr;
    Process->Stop("END\r\n");
  }
}

std::string TEngineOpponent::Name() const {
  const std::size_t slash = Path.find_last_of('/');
  return record::ValidUtf8(slash == std::string::npos ? Path : Path.substr(slash + 1));
}

void TEngineOpponent::Choose(const std::string& program) {
  if (Waiting()) {
    Abandon();
  }
  EndProgram();
  Path = program;
  Errors.clear();
}

bool TEngineOpponent::Plays() const {
  return !Path.empty() && Form.GameKind == KindLines;
}

protocol::Position TEngineOpponent::Now() const {
  protocol::Position position(Form.BoardMax + 1);
  const int width = Form.BoardMax + 1;
  for (int i = 0; i < Form.MovesPlayed; ++i) {
    const MoveRecord& move = Form.Moves[static_cast<std::size_t>(i)];
    position.Put({move.Index % width, move.Index / width},
                 move.Player == Form.Player ? protocol::Owner::Own : protocol::Owner::Opponent);
  }
  return position;
}

void TEngineOpponent::AskMove() {
  if (Waiting()) {
    return;
  }
  // The protocol's engines play rows of five; any other length would be another game.
  if (Form.LineLength != protocol::RowLength) {
    Form.Host.ShowMessage(
        txt::Format(txt::EngineFiveOnly, {Name(), std::to_string(Form.LineLength)}));
    return;
  }
  Form.WindowHost.SearchStarted();
  for (auto it = Ending.begin(); it != Ending.end();) {
    it = (*it)->Running() ? it + 1 : Ending.erase(it);
  }
  if (!Process || !Process->Running()) {
    Launch();
    return;
  }
  const protocol::Position now = Now();
  // A game the program does not know goes to it as a new one.
  if (!Client.Started() || Client.Size() != now.Size() || now.Stones().empty()) {
    Greet();
  } else {
    Ask();
  }
}

void TEngineOpponent::Launch() {
  EndProgram();
  Client.Forget();
  Lines = protocol::LineSplitter();
  State = Phase::Starting;
  Process = Form.Host.CreateProcess();
  if (!Process) {
    Fail(txt::Tr(txt::EngineNoProcesses));
    return;
  }
  Process->OnStarted = [this] { Greet(); };
  Process->OnFailedToStart = [this](const std::string& why) {
    Fail(txt::Format(txt::EngineCannotStart, {why}));
  };
  Process->OnOutput = [this](std::string_view bytes) { Take(bytes); };
  Process->OnErrorOutput = [this](std::string_view bytes) {
    Errors.append(bytes);
    if (Errors.size() > ErrorsKept) {
      Errors.erase(0, Errors.size() - ErrorsKept);
    }
  };
  Process->OnFinished = [this](int code, bool bySignal) {
    Fail(txt::Format(bySignal ? txt::EngineSignal : txt::EngineExited, {std::to_string(code)}));
  };
  Process->OnTimeout = [this] {
    Fail(State == Phase::Thinking
             ? txt::Format(txt::EngineSilentMove, {Seconds(Form.StrongTimeMs + ToleranceMs)})
             : txt::Format(txt::EngineSilentStart, {Seconds(StartTimeMs)}));
  };
  Process->SetTimeout(StartTimeMs);
  Process->Start(Path, {}, FolderOf(Path));
}

void TEngineOpponent::Greet() {
  State = Phase::Greeting;
  const std::vector<std::pair<std::string, std::string>> info = {
      {"timeout_turn", std::to_string(Form.StrongTimeMs)},
      {"timeout_match", "0"},
      {"max_memory", MemoryForEngine},
      {"game_type", "0"},
      {"rule", "0"},
      {"folder", Form.Host.EngineFolder()},
  };
  std::string bytes;
  for (const std::string& line : Client.StartGame(Form.BoardMax + 1, info)) {
    bytes += line + "\r\n";
  }
  Process->SetTimeout(StartTimeMs);
  Process->Write(bytes);
}

void TEngineOpponent::Ask() {
  State = Phase::Thinking;
  std::string bytes;
  for (const std::string& line : Client.AskMove(Now())) {
    bytes += line + "\r\n";
  }
  Process->SetTimeout(Form.StrongTimeMs + ToleranceMs);
  Process->Write(bytes);
}

void TEngineOpponent::Take(std::string_view bytes) {
  Lines.Feed(bytes);
  std::string line;
  while (Process && Lines.Next(line)) {
    const protocol::EngineClient::Event event = Client.Take(line);
    switch (event.What) {
    case protocol::EngineClient::Event::None:
      break;
    case protocol::EngineClient::Event::Ready:
      if (State == Phase::Greeting) {
        Ask();
      }
      break;
    case protocol::EngineClient::Event::Message:
      Form.StatusBar1.SetSimpleText(
          txt::Format(txt::EngineSays, {Name(), record::ValidUtf8(event.Text)}));
      break;
    case protocol::EngineClient::Event::Moved:
      Play(event.At);
      break;
    case protocol::EngineClient::Event::Fault:
      Fail(record::ValidUtf8(event.Text));
      return;
    }
  }
}

void TEngineOpponent::Play(protocol::Point move) {
  Process->SetTimeout(0);
  EndWaiting();
  const auto row = static_cast<std::int8_t>(move.Y);
  const auto col = static_cast<std::int8_t>(move.X);
  if (Form.MakeMove(row, col, PlayerButton[Form.Player]) <= 0) {
    // The client checked the cell against the position it sent; the board is the same.
    Fail(txt::Format(txt::EngineMoveRefused, {protocol::FormatPoint(move)}));
    return;
  }
  if (Form.GameOver()) {
    Form.Host.ShowMessage(txt::Tr(txt::GameOver));
  }
}

void TEngineOpponent::Fail(const std::string& what) {
  EndProgram();
  EndWaiting();
  Form.Host.ShowMessage(txt::Format(txt::EngineStopped, {Name(), what}));
}

void TEngineOpponent::Abandon() {
  EndProgram();
  EndWaiting();
  Form.Host.ShowMessage(txt::Tr(txt::NoMoveMade));
}

void TEngineOpponent::Close() {
  EndProgram();
  EndWaiting();
  Ending.clear();
}

void TEngineOpponent::EndProgram() {
  Client.Forget();
  if (!Process) {
    return;
  }
  // From here the program is not heard: what it does while it ends is no fault.
  Process->OnStarted = nullptr;
  Process->OnFailedToStart = nullptr;
  Process->OnOutput = nullptr;
  Process->OnFinished = nullptr;
  Process->OnTimeout = nullptr;
  Process->SetTimeout(0);
  Process->Stop("END\r\n");
  // Kept until it has ended, and in any case past the callback this may be called from:
  // a process is never destroyed inside its own notification.
  Ending.push_back(std::move(Process));
}

void TEngineOpponent::EndWaiting() {
  if (State == Phase::Idle) {
    return;
  }
  State = Phase::Idle;
  Form.WindowHost.SearchFinished();
}
