// libFuzzer target for the position-file loader. The first byte of an input chooses
// the file's name (so its kind) and the size of the pieces the reader gets the bytes
// in; the rest is the file. Each input is loaded three ways: from memory, in pieces,
// and by the loader that reads every line whole. All three must end alike, and the
// game must stay consistent.

#include "record/line_reader.h"
#include "record/reference_loader.h"
#include "ui/GamePoint.h"
#include "ui/headless/Headless.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

struct Program {
  headless::HeadlessPlatform Host;
  std::unique_ptr<TForm1> Form;
  Program() {
    Form = std::make_unique<TForm1>(Host);
    for (vcl::TCanvas* canvas : {Form->image1.Canvas(), Form->StatusBar1.Canvas()}) {
      if (auto* recording = dynamic_cast<headless::RecordingCanvas*>(canvas)) {
        recording->Recording = false;
      }
    }
    Form->FormCreate();
  }
};

std::string State(const Program& p) {
  const TForm1& f = *p.Form;
  std::string state = std::to_string(f.GameKind) + " " + std::to_string(f.LineLength) + " " +
                      std::to_string(f.MinBoardMax) + " " + std::to_string(f.BoardMax) + " " +
                      std::to_string(f.MovesPlayed) + " " + std::to_string(f.MovesRecorded) + " " +
                      std::to_string(f.UserInfo.Score[1]) + ":" +
                      std::to_string(f.UserInfo.Score[2]) + " " + std::to_string(f.Player) + " " +
                      std::to_string(f.EditMode) + "\n";
  state.append(f.Board.begin(), f.Board.end());
  for (const std::string& message : p.Host.Messages) {
    state += "\n" + message;
  }
  return state;
}

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "fuzz_position_file: %s\n", what);
  std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) {
    return 0;
  }
  static const char* const names[] = {"a.gvl", "a.krn", "A.GVL", "a.txt"};
  const std::string name = names[data[0] & 3];
  const std::size_t piece = 1 + (data[0] >> 2);
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  Program memory;
  memory.Form->LoadPositionData(bytes, name);

  Program pieces;
  std::size_t at = 0;
  TForm1::LineReader reader([&](char* buffer, std::size_t room) -> std::ptrdiff_t {
    const std::size_t n = std::min({piece, room, bytes.size() - at});
    std::memcpy(buffer, bytes.data() + at, n);
    at += n;
    return static_cast<std::ptrdiff_t>(n);
  });
  pieces.Form->LoadPositionFrom(reader, name);

  Program whole;
  reference::Load(*whole.Form, bytes, name);

  const std::string state = State(memory);
  if (State(pieces) != state) {
    Fail("read in pieces, the file loads otherwise than from memory");
  }
  if (State(whole) != state) {
    Fail("the file loads otherwise than when its lines are read whole");
  }
  if (!memory.Form->CheckConsistency().empty()) {
    Fail(memory.Form->CheckConsistency().c_str());
  }
  return 0;
}
