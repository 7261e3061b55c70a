// A five-in-a-row engine that misbehaves, for the tests of the window's host. What it
// does wrong is told by its name: pbrain-hang never answers a move (and ignores END and
// SIGTERM), pbrain-crash dies of a signal, pbrain-garbage answers nonsense,
// pbrain-taken plays a taken cell, pbrain-exit ends with status 3. It greets like any
// engine: START is answered OK.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

namespace {

std::string Trimmed(std::string line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) {
    line.pop_back();
  }
  return line;
}

void Say(const std::string& line) {
  std::cout << line << "\r\n" << std::flush;
}

} // namespace

int main(int, char** argv) {
  std::string mode = argv[0];
  mode = mode.substr(mode.find_last_of('/') + 1);
  mode = mode.substr(mode.find('-') + 1);
  std::cerr << "stand-in engine: " << mode << std::endl;
  if (mode == "hang") {
    std::signal(SIGTERM, SIG_IGN);
  }
  std::string line;
  std::string firstStone;
  while (std::getline(std::cin, line)) {
    line = Trimmed(line);
    const bool asked = line == "BEGIN" || line.rfind("TURN ", 0) == 0 || line == "DONE";
    if (line.rfind("START", 0) == 0) {
      Say("OK");
    } else if (line == "END" && mode != "hang") {
      return 0;
    } else if (line.rfind("TURN ", 0) == 0) {
      firstStone = line.substr(5);
    } else if (firstStone.empty() && line.find(',') != std::string::npos) {
      firstStone = line.substr(0, line.find_last_of(','));
    }
    if (!asked) {
      continue;
    }
    if (mode == "crash") {
      std::raise(SIGSEGV);
    } else if (mode == "garbage") {
      Say("MESSAGE thinking hard");
      Say("bananas");
    } else if (mode == "taken") {
      Say(firstStone.empty() ? "0,0" : firstStone);
    } else if (mode == "exit") {
      std::exit(3);
    }
  }
  if (mode == "hang") {
    // Its input closed too: it hangs all the same until it is killed.
    for (;;) {
      std::this_thread::sleep_for(std::chrono::seconds(1));
    }
  }
  return 0;
}
