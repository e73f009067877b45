// Start-up: a headless run from the program's start to its first frame of the battle (the splash
// and the loading scene played through, offline, past the tutorial), the real program in a child
// process, timed from outside. Goal: at most 150 ms of wall time (the benchmark's time); the
// counter "cpu_ms" is the child's processor time, which a loaded machine moves less.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "bench/child_process.h"

namespace {

// The frame the battle scene first shows in, read off the frame trace's node dump of one run;
// -1 when none of the first `frames` shows it.
int firstBattleFrame(int frames) {
  engine::testing::TempDir dir;
  const std::string trace = dir.path() + "trace.txt";
  std::vector<std::string> args = bench::seededBattle(dir);
  args.insert(args.end(), {"--frames", std::to_string(frames)});
  if (!bench::runKorvel(
           args, {"KORVEL_FRAME_TRACE=" + trace, "KORVEL_FRAME_DUMP=0," + std::to_string(frames)})
           .ok)
    return -1;
  std::ifstream in(trace);
  std::string line;
  int frame = -1;
  while (std::getline(in, line)) {
    if (line.find(" tag=") == std::string::npos) {
      frame = std::atoi(line.c_str());  // a frame's own line; the rest are its nodes
    } else if (line.find(" 4Game tag=") != std::string::npos) {
      return frame;
    }
  }
  return -1;
}

void BM_HeadlessStartToFirstBattleFrame(benchmark::State& state) {
  const int first = firstBattleFrame(1200);
  if (first < 0) {
    state.SkipWithError("no battle frame in the first 1200 frames");
    return;
  }
  double peak = 0, cpu = 0;
  for (auto _ : state) {
    engine::testing::TempDir dir;
    std::vector<std::string> args = bench::seededBattle(dir);
    args.insert(args.end(), {"--frames", std::to_string(first + 1)});
    const bench::ChildRun run = bench::runKorvel(args);
    if (!run.ok) {
      state.SkipWithError("the game run failed");
      return;
    }
    state.SetIterationTime(run.wallSeconds);
    cpu += run.cpuSeconds;
    peak = std::max(peak, run.peakRssMb);
  }
  state.counters["cpu_ms"] = cpu * 1000.0 / static_cast<double>(state.iterations());
  state.counters["first_battle_frame"] = first;
  state.counters["peak_rss_mb"] = peak;
}
BENCHMARK(BM_HeadlessStartToFirstBattleFrame)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

}  // namespace
