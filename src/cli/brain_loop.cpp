// The brain's loop: one thread reads the manager's commands, another thinks. While a
// search runs, INFO is taken in, END ends the program at once, and other commands wait
// for the move.

#include "cli/Brain.h"
#include "cli/cli.h"
#include "text/Texts.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <exception>
#include <initializer_list>
#include <mutex>
#include <new>
#include <string_view>
#include <system_error>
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
// lines while the reading thread may answer an INFO. Sending allocates nothing, so that
// the answer to a lack of memory always goes out.
class Output {
public:
  explicit Output(int fd) : Fd(fd) {}
  bool Send(const std::string& line) {
    const std::lock_guard<std::mutex> hold(Lock);
    if (!Write(line.data(), line.size()) || !Write("\n", 1)) {
      if (!Failed) {
        Failed = true;
        Error = errno;
      }
      return false;
    }
    return true;
  }
  bool Broken() {
    const std::lock_guard<std::mutex> hold(Lock);
    return Failed;
  }
  // Why the first write failed.
  int Reason() {
    const std::lock_guard<std::mutex> hold(Lock);
    return Error;
  }

private:
  bool Write(const char* bytes, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
      const ssize_t wrote = ::write(Fd, bytes + done, size - done);
      if (wrote < 0 && errno == EINTR) {
        continue;
      }
      if (wrote <= 0) {
        if (wrote == 0) {
          errno = EIO;
        }
        return false;
      }
      done += static_cast<std::size_t>(wrote);
    }
    return true;
  }

  int Fd;
  std::mutex Lock;
  bool Failed = false;
  int Error = 0;
};

// What a search ended with: a move or none, or what went wrong on its thread.
struct Outcome {
  std::optional<protocol::Point> Move;
  std::exception_ptr Failure;
};

// A search on its own thread; it tells the reading thread through a pipe when it is done.
class Search {
public:
  Search() {
    if (::pipe2(Wake, O_CLOEXEC) != 0) {
      Wake[0] = Wake[1] = -1;
    }
  }
  Search(const Search&) = delete;
  Search& operator=(const Search&) = delete;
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

  // Throws when the thread cannot be started; then no search runs.
  void Begin(BrainPlayer& player, protocol::Position position, protocol::Settings settings,
             Output& out) {
    Stop.store(false);
    Result = {};
    Worker = std::thread(
        [this, &player, &out, position = std::move(position), settings = std::move(settings)] {
          try {
            Result.Move = player.Think(position, settings, Stop, [&out](const std::string& text) {
              // A report that cannot be made is left out: the move does not need it.
              try {
                out.Send("MESSAGE " + text);
              } catch (const std::bad_alloc&) {
              }
            });
          } catch (...) {
            Result.Failure = std::current_exception();
          }
          const char byte = 1;
          while (::write(Wake[1], &byte, 1) < 0 && errno == EINTR) {
          }
        });
  }
  // After DoneFd became readable.
  Outcome Finish() {
    char byte = 0;
    while (::read(Wake[0], &byte, 1) < 0 && errno == EINTR) {
    }
    Worker.join();
    return std::move(Result);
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
  Outcome Result;
  std::thread Worker;
  int Wake[2] = {-1, -1};
};

// END and the end of input leave at once: a search that does not stop within this time
// is left to the end of the process.
constexpr std::chrono::milliseconds EndWait{40};

// The answers to a command that could not be carried out for want of memory or of a
// thread, made before any command so that they need no memory when they are sent.
struct Refusals {
  const std::string OutOfMemory = std::string("ERROR ") + protocol::OutOfMemoryReason;
  const std::string NoThread = "ERROR cannot start a thread for the search";
  const std::string Failed = "ERROR the search failed";
  // An INFO has no answer: its loss is told without one.
  const std::string InfoLost =
      std::string("MESSAGE INFO not taken in: ") + protocol::OutOfMemoryReason;

  const std::string& ForCommand(const std::string& line) const {
    return protocol::IsCommand(line, "INFO") ? InfoLost : OutOfMemory;
  }

  const std::string& For(const std::exception_ptr& failure) const {
    try {
      std::rethrow_exception(failure);
    } catch (const std::bad_alloc&) {
      return OutOfMemory;
    } catch (const std::system_error&) {
      return NoThread;
    } catch (...) {
      return Failed;
    }
  }
};

// Written to stderr without allocating: for when memory has run out.
void Say(std::initializer_list<std::string_view> parts) {
  for (const std::string_view part : parts) {
    std::size_t done = 0;
    while (done < part.size()) {
      const ssize_t wrote = ::write(STDERR_FILENO, part.data() + done, part.size() - done);
      if (wrote < 0 && errno == EINTR) {
        continue;
      }
      if (wrote <= 0) {
        return;
      }
      done += static_cast<std::size_t>(wrote);
    }
  }
}

} // namespace

int RunBrainLoop(int in, int out, BrainPlayer& player) {
  // A manager that closes our output gets no signal's death, but the message of an
  // output that cannot be written and a failed exit, as every command of gorvel-cli.
  std::signal(SIGPIPE, SIG_IGN);
  Output answers(out);
  Search search;
  if (!search.Usable()) {
    return 2;
  }
  const Refusals refusals;
  protocol::BrainSession session(
      {"gorvel", GORVEL_VERSION, GORVEL_BRAIN_AUTHOR, GORVEL_BRAIN_COUNTRY});
  protocol::LineSplitter lines;
  std::deque<std::string> waiting;
  const auto leave = [&](int status) {
    if (answers.Broken()) {
      Say({"gorvel-cli: cannot write standard output: ", std::strerror(answers.Reason()), "\n"});
      status = ExitMessage;
    }
    if (!search.Abandon(EndWait)) {
      std::_Exit(status);
    }
    return status;
  };
  // Carries out one command; false when the brain is to end. A command that fails for
  // want of memory is answered so and changes nothing.
  const auto carryOut = [&](const std::string& line) {
    protocol::Reply reply;
    try {
      reply = session.Handle(line);
    } catch (const std::bad_alloc&) {
      answers.Send(refusals.ForCommand(line));
      return true;
    }
    for (const std::string& answer : reply.Lines) {
      answers.Send(answer);
    }
    if (reply.Think) {
      try {
        search.Begin(player, session.Board(), session.Info(), answers);
      } catch (...) {
        session.Undo();
        answers.Send(refusals.For(std::current_exception()));
      }
    }
    return !reply.End;
  };
  // The answer to the move in hand.
  const auto answerMove = [&](Outcome outcome) {
    if (outcome.Failure) {
      session.Undo();
      answers.Send(refusals.For(outcome.Failure));
      return;
    }
    std::string answer;
    try {
      answer = outcome.Move ? session.Play(*outcome.Move) : session.Refuse("no move found");
    } catch (const std::bad_alloc&) {
      session.Undo();
      answers.Send(refusals.OutOfMemory);
      return;
    }
    answers.Send(answer);
  };
  char buffer[4096];
  bool inputOpen = true;
  try {
    for (;;) {
      // Commands that came during the last search, in their order.
      while (!search.Running() && !waiting.empty()) {
        const std::string line = std::move(waiting.front());
        waiting.pop_front();
        if (!carryOut(line)) {
          return leave(0);
        }
      }
      if (answers.Broken()) {
        return leave(ExitMessage);
      }
      if (!inputOpen && !search.Running()) {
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
        answerMove(search.Finish());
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
          // Limits told during a search serve the next one; an ERROR is said at once.
          // Behind other commands that wait, an INFO waits too, so that they see what was
          // told before them.
          try {
            for (const std::string& answer : session.Handle(line).Lines) {
              answers.Send(answer);
            }
          } catch (const std::bad_alloc&) {
            answers.Send(refusals.InfoLost);
          }
        } else if (search.Running() || !waiting.empty()) {
          waiting.push_back(line);
        } else if (!carryOut(line)) {
          return leave(0);
        }
      }
    }
  } catch (const std::exception&) {
    // Memory ran out between the commands, where a line of the manager may be lost: no
    // answer could be trusted to belong to its command. The search stops first.
    Say({txt::OutOfMemory.Source, "\n"});
    return leave(ExitMessage);
  }
}

} // namespace cli
