// Saving with long player names: the code-page conversion and the save around it, at
// growing sizes, so that the time per byte shows whether they stay linear. glibc's
// iconv on the same Cyrillic text is the yardstick the conversion is measured against.

#include "record/cp1251.h"
#include "support/Fixture.h"

#include <benchmark/benchmark.h>

#include <cerrno>
#include <cstdlib>
#include <iconv.h>
#include <string>
#include <unistd.h>

namespace {

// Cyrillic names with a sign the code page lacks now and then.
std::string Names(std::size_t bytes) {
  std::string text;
  while (text.size() < bytes) {
    text += text.size() % 1000 < 8 ? "☺" : "Вася ";
  }
  return text;
}

void Utf8ToCp1251(benchmark::State& state) {
  const std::string text = Names(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(record::Utf8ToCp1251(text));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(Utf8ToCp1251)->Arg(1 << 20)->Arg(4 << 20)->Arg(16 << 20)->Unit(benchmark::kMillisecond);

// Plain iconv over text it can convert all of, with a large buffer: its best case.
void IconvOnCyrillic(benchmark::State& state) {
  std::string text;
  while (text.size() < static_cast<std::size_t>(state.range(0))) {
    text += "Вася ";
  }
  std::string out(text.size(), '\0');
  for (auto _ : state) {
    const iconv_t cd = iconv_open("WINDOWS-1251", "UTF-8");
    char* in = text.data();
    std::size_t inLeft = text.size();
    char* to = out.data();
    std::size_t outLeft = out.size();
    iconv(cd, &in, &inLeft, &to, &outLeft);
    iconv_close(cd);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(IconvOnCyrillic)->Arg(1 << 20)->Arg(16 << 20)->Unit(benchmark::kMillisecond);

// iconv as the program used it before its own tables: a mark and a fresh call after
// every character the code page lacks.
void IconvWithMarks(benchmark::State& state) {
  const std::string text = Names(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    const iconv_t cd = iconv_open("WINDOWS-1251", "UTF-8");
    std::string out;
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char buffer[256];
    while (inLeft > 0) {
      char* to = buffer;
      std::size_t outLeft = sizeof buffer;
      const std::size_t done = iconv(cd, &in, &inLeft, &to, &outLeft);
      const int error = errno;
      out.append(buffer, static_cast<std::size_t>(to - buffer));
      if (done != static_cast<std::size_t>(-1) || error != E2BIG) {
        if (done != static_cast<std::size_t>(-1)) {
          break;
        }
        out += '?';
        in += 3; // the sign the code page lacks is three bytes long
        inLeft -= 3;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
      }
    }
    iconv_close(cd);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(IconvWithMarks)->Arg(1 << 20)->Arg(4 << 20)->Unit(benchmark::kMillisecond);

void SaveWithLongNames(benchmark::State& state) {
  fixture::Game g;
  g.Play({{7, 7, 1}, {7, 8, 2}});
  g.Form.UserInfo.PlayerName[1] = Names(static_cast<std::size_t>(state.range(0)) / 2);
  g.Form.UserInfo.PlayerName[2] = g.Form.UserInfo.PlayerName[1];
  char folder[] = "/tmp/gorvel-bench-XXXXXX";
  if (mkdtemp(folder) == nullptr) {
    state.SkipWithError("no scratch folder");
    return;
  }
  const std::string path = std::string(folder) + "/names.gvl";
  for (auto _ : state) {
    if (!g.Form.SavePosition(path)) {
      state.SkipWithError("the save failed");
      break;
    }
  }
  unlink(path.c_str());
  rmdir(folder);
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(SaveWithLongNames)->Arg(1 << 20)->Arg(16 << 20)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
