// Peak resident memory of the game. Goal: a headless ten-minute autoplay battle stays at or below
// 200 MB. The run is the real program in a child process; its peak comes from the kernel's
// accounting of waited-for children, reported as the counter "peak_rss_mb".
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <string>

#include "engine/testing/harness.h"

namespace {

void BM_TenMinuteBattlePeakMemory(benchmark::State& state) {
  long peakKb = 0;
  for (auto _ : state) {
    engine::testing::TempDir dir;
    const std::string cmd =
        std::string(KORVEL_TEST_BINARY_DIR) +
        "/korvel --headless --skip-tutorial --autoplay --seed 1 --seconds 600 " +
        "--offline --data-dir " + dir.path() + " >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) {
      state.SkipWithError("the game run failed");
      return;
    }
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    peakKb = std::max(peakKb, usage.ru_maxrss);
  }
  state.counters["peak_rss_mb"] = double(peakKb) / 1024.0;
}
BENCHMARK(BM_TenMinuteBattlePeakMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
