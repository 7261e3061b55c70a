// The brain's loop: one thread reads the manager's commands, another thinks. While a
// search runs, INFO is taken in, END ends the program at once, and other commands wait
// for the move.

#include "cli/Brain.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>

#ifndef GORVEL_VERSION
#define GORVEL_VERSION "0"
#endif
#ifndef GORVEL_BRAIN_AUTHOR
#define GORVEL_BRAIN_AUTHOR ""
#endif
#ifndef GORVEL_BRAIN_COUNTRY
#define GORVEL_BRAIN_COUNTRY ""
#endif

namespace cli {

BrainMoves MovesOf(const protocol::Position& position) {
  using protocol::Owner;
  BrainMoves moves;
  const int own = position.Count(Owner::Own);
  const int opponent = position.Count(Owner::Opponent);
  // With as many stones each the brain began; otherwise the opponent did.
  moves.OwnPlayer = own >= opponent ? 1 : 2;
  const Owner first = moves.OwnPlayer == 1 ? Owner::Own : Owner::Opponent;
  std::vector<protocol::Point> lists[2];
  for (const protocol::Stone& stone : position.Stones()) {
    lists[stone.Who == first ? 0 : 1].push_back(stone.At);
  }
  for (std::size_t i = 0; i < std::max(lists[0].size(), lists[1].size()); ++i) {
    for (int side = 0; side < 2; ++side) {
      if (i < lists[side].size()) {
        moves.Moves.push_back({side + 1, lists[side][i]});
      }
    }
  }
  return moves;
}

namespace {

// Answers leave whole, one writer at a time: the searching thread sends its MESSAGE
// lines while the reading thread may answer an INFO.
class Output {
public:
  explicit Output(int fd) : Fd(fd) {}
  bool Send(const std::string& line) {
    const std::lock_guard<std::mutex> hold(Lock);
    const std::string bytes = line + "\n";
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t wrote = ::write(Fd, bytes.data() + done, bytes.size() - done);
      if (wrote < 0 && errno == EINTR) {
        continue;
      }
      if (wrote <= 0) {
        Failed = true;
        return false;
      }
      done += static_cast<std::size_t>(wrote);
    }
    return true;
  }
  bool Broken() {
    const std::lock_guard<std::mutex> hold(Lock);
    return Failed;
  }

private:
  int Fd;
  std::mutex Lock;
  bool Failed = false;
};

// A search on its own thread; it tells the reading thread through a pipe when it is done.
class Search {
public:
  Search() {
    if (::pipe2(Wake, O_CLOEXEC) != 0) {
      Wake[0] = Wake[1] = -1;
    }
  }
  ~Search() {
    Stop.store(true);
    if (Worker.joinable()) {
      Worker.join();
    }
    for (const int fd : Wake) {
      if (fd >= 0) {
        ::close(fd);
      }
    }
  }
  bool Usable() const { return Wake[0] >= 0; }
  int DoneFd() const { return Wake[0]; }
  bool Running() const { return Worker.joinable(); }

  void Begin(BrainPlayer& player, protocol::Position position, protocol::Settings settings,
             Output& out) {
    Stop.store(false);
    Result.reset();
    Worker = std::thread(
        [this, &player, &out, position = std::move(position), settings = std::move(settings)] {
          Result = player.Think(position, settings, Stop,
                                [&out](const std::string& text) { out.Send("MESSAGE " + text); });
          const char byte = 1;
          while (::write(Wake[1], &byte, 1) < 0 && errno == EINTR) {
          }
        });
  }
  // After DoneFd became readable.
  std::optional<protocol::Point> Finish() {
    char byte = 0;
    while (::read(Wake[0], &byte, 1) < 0 && errno == EINTR) {
    }
    Worker.join();
    return Result;
  }
  // Asks the search to end, and waits for it at most the given time.
  bool Abandon(std::chrono::milliseconds wait) {
    Stop.store(true);
    if (!Worker.joinable()) {
      return true;
    }
    pollfd done{Wake[0], POLLIN, 0};
    if (::poll(&done, 1, static_cast<int>(wait.count())) > 0) {
      Finish();
      return true;
    }
    return false;
  }

private:
  std::atomic<bool> Stop{false};
  std::optional<protocol::Point> Result;
  std::thread Worker;
  int Wake[2] = {-1, -1};
};

// END and the end of input leave at once: a search that does not stop within this time
// is left to the end of the process.
constexpr std::chrono::milliseconds EndWait{40};

} // namespace

int RunBrainLoop(int in, int out, BrainPlayer& player) {
  // A manager that closes our output gets no signal's death but a plain exit.
  std::signal(SIGPIPE, SIG_IGN);
  Output answers(out);
  Search search;
  if (!search.Usable()) {
    return 2;
  }
  protocol::BrainSession session(
      {"gorvel", GORVEL_VERSION, GORVEL_BRAIN_AUTHOR, GORVEL_BRAIN_COUNTRY});
  protocol::LineSplitter lines;
  std::deque<std::string> waiting;
  const auto leave = [&](int status) {
    if (!search.Abandon(EndWait)) {
      std::_Exit(status);
    }
    return status;
  };
  // Carries out one command; false when the brain is to end.
  const auto carryOut = [&](const std::string& line) {
    const protocol::Reply reply = session.Handle(line);
    for (const std::string& answer : reply.Lines) {
      answers.Send(answer);
    }
    if (reply.Think) {
      search.Begin(player, session.Board(), session.Info(), answers);
    }
    return !reply.End;
  };
  char buffer[4096];
  bool inputOpen = true;
  for (;;) {
    // Commands that came during the last search, in their order.
    while (!search.Running() && !waiting.empty()) {
      const std::string line = std::move(waiting.front());
      waiting.pop_front();
      if (!carryOut(line)) {
        return leave(0);
      }
    }
    if (answers.Broken() || (!inputOpen && !search.Running())) {
      return leave(0);
    }
    // A closed input is watched no more: poll would report its hang-up again and again.
    pollfd watched[2] = {{inputOpen ? in : -1, POLLIN, 0}, {search.DoneFd(), POLLIN, 0}};
    if (::poll(watched, 2, -1) < 0) {
      if (errno == EINTR) {
        continue;
      }
      return leave(2);
    }
    if ((watched[1].revents & POLLIN) != 0) {
      const auto move = search.Finish();
      answers.Send(move ? session.Play(*move) : session.Refuse("no move found"));
    }
    if ((watched[0].revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
      continue;
    }
    const ssize_t got = ::read(in, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got <= 0) {
      // The manager has gone: as END, once the move in hand is answered.
      inputOpen = false;
      lines.Feed("\n");
    } else {
      lines.Feed(std::string_view(buffer, static_cast<std::size_t>(got)));
    }
    std::string line;
    while (lines.Next(line)) {
      const std::string name = protocol::SplitCommand(line).Name;
      if (name == "END") {
        return leave(0);
      }
      if (search.Running() && waiting.empty() && name == "INFO") {
        // Limits told during a search serve the next one; an ERROR is said at once. Behind
        // other commands that wait, an INFO waits too, so that they see what was told
        // before them.
        for (const std::string& answer : session.Handle(line).Lines) {
          answers.Send(answer);
        }
      } else if (search.Running() || !waiting.empty()) {
        waiting.push_back(line);
      } else if (!carryOut(line)) {
        return leave(0);
      }
    }
  }
}

} // namespace cli
