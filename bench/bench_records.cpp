// Reading records of other programs: the readers that read as the bytes come against
// the readers that held the whole text (tests/exchange/reference_readers.h), side by
// side on the same records at growing sizes, so that the time per byte shows both stay
// linear and what reading as the bytes come costs or saves. Run with repetitions for
// medians and spread:
//   build/bench_records --benchmark_repetitions=9 --benchmark_report_aggregates_only=true

#include "exchange/game_record.h"
#include "exchange/reference_readers.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A game of five-in-a-row with a long comment in every node, and many variations after
// its main line.
std::string Sgf(std::size_t bytes) {
  std::string text = "(;FF[4]GM[4]SZ[15]PB[Аня]PW[Боря]";
  const char* moves[] = {"hh", "hi", "ih", "ii", "jh", "ji", "gg", "kk"};
  for (int i = 0; text.size() < bytes / 2; ++i) {
    text += i % 2 == 0 ? ";B[" : ";W[";
    text += i < 8 ? moves[i] : "";
    text += "]C[" + std::string(200, 'c') + "]";
  }
  while (text.size() < bytes) {
    text += "(;C[a side line];B[aa];W[bb])";
  }
  return text + ")";
}

std::string Psq(std::size_t bytes) {
  std::string text = "Piskvorky 15x15, 11:11, 0\r\n8,8,0\r\n9,9,1523\r\nfirst\r\nsecond\r\n";
  while (text.size() < bytes) {
    text += "a line of the players' notes\r\n";
  }
  return text + "-1\r\n";
}

template <bool (*Read)(std::string_view, exchange::GameRecord&, std::string&),
          std::string (*Make)(std::size_t)>
void ReadRecord(benchmark::State& state) {
  const std::string text = Make(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    exchange::GameRecord record;
    std::string error;
    benchmark::DoNotOptimize(Read(text, record, error));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void StreamedSgf(benchmark::State& state) {
  ReadRecord<exchange::ReadSgf, Sgf>(state);
}
void WholeSgf(benchmark::State& state) {
  ReadRecord<reference::ReadSgfWhole, Sgf>(state);
}
void StreamedPsq(benchmark::State& state) {
  ReadRecord<exchange::ReadPsq, Psq>(state);
}
void WholePsq(benchmark::State& state) {
  ReadRecord<reference::ReadPsqWhole, Psq>(state);
}
BENCHMARK(StreamedSgf)->Arg(1 << 20)->Arg(16 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(WholeSgf)->Arg(1 << 20)->Arg(16 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(StreamedPsq)->Arg(1 << 20)->Arg(16 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(WholePsq)->Arg(1 << 20)->Arg(16 << 20)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
