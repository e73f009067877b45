// A long headless autoplay run as a balance run plays it: six game hours, seed 1, the real program
// in a child process, timed from outside (start-up and the final save included). Goal: at least
// 800 game seconds per wall second, the counter "game_s_per_wall_s"; "game_s_per_cpu_s" is the same
// per second of the child's processor time, which a machine loaded by others moves less.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/child_process.h"

namespace {

constexpr int kGameSeconds = 6 * 3600;

void BM_HeadlessAutoplaySixGameHours(benchmark::State& state) {
  double wall = 0, cpu = 0;
  for (auto _ : state) {
    engine::testing::TempDir dir;
    std::vector<std::string> args = bench::seededBattle(dir);
    args.insert(args.end(), {"--autoplay", "--seconds", std::to_string(kGameSeconds)});
    const bench::ChildRun run = bench::runKorvel(args);
    if (!run.ok) {
      state.SkipWithError("the game run failed");
      return;
    }
    state.SetIterationTime(run.wallSeconds);
    wall = run.wallSeconds;
    cpu = run.cpuSeconds;
  }
  state.counters["game_s_per_wall_s"] = wall > 0 ? kGameSeconds / wall : 0;
  state.counters["game_s_per_cpu_s"] = cpu > 0 ? kGameSeconds / cpu : 0;
}
// Three runs of about a minute each, whatever ./dev bench asks: enough for a median.
BENCHMARK(BM_HeadlessAutoplaySixGameHours)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kSecond);

}  // namespace
