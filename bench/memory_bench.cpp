// Peak resident memory of the game, each run the real program in a child process, its peak the
// kernel's accounting of that child, reported as the counter "peak_rss_mb". Goals: a headless
// ten-minute autoplay battle at most 200 MB; a headless game hour at most 110 MB; ten seconds in a
// window (under Xvfb) at most 220 MB. The window case is skipped without Xvfb.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>

#include "bench/child_process.h"

namespace {

void headlessPeak(benchmark::State& state, const char* seconds) {
  double peak = 0;
  for (auto _ : state) {
    engine::testing::TempDir dir;
    std::vector<std::string> args = bench::seededBattle(dir);
    args.insert(args.end(), {"--autoplay", "--seconds", seconds});
    const bench::ChildRun run = bench::runKorvel(args);
    if (!run.ok) {
      state.SkipWithError("the game run failed");
      return;
    }
    peak = std::max(peak, run.peakRssMb);
  }
  state.counters["peak_rss_mb"] = peak;
}

void BM_TenMinuteBattlePeakMemory(benchmark::State& state) {
  headlessPeak(state, "600");
}
BENCHMARK(BM_TenMinuteBattlePeakMemory)->Iterations(1)->Unit(benchmark::kSecond);

void BM_OneGameHourHeadlessPeakMemory(benchmark::State& state) {
  headlessPeak(state, "3600");
}
BENCHMARK(BM_OneGameHourHeadlessPeakMemory)->Iterations(1)->Unit(benchmark::kSecond);

// Ten seconds of the battle in a window on a virtual display of the design size.
void BM_TenWindowSecondsPeakMemory(benchmark::State& state) {
  const char* xvfb = "/usr/bin/Xvfb";
  if (!std::filesystem::exists(xvfb)) {
    state.SkipWithError("no Xvfb: the window is not measured");
    return;
  }
  double peak = 0;
  for (auto _ : state) {
    // A display number of our own, free of other runs on the machine.
    const std::string display = ":" + std::to_string(300 + ::getpid() % 500);
    const pid_t server =
        bench::spawn({xvfb, display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
    if (server < 0) {
      state.SkipWithError("Xvfb did not start");
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    engine::testing::TempDir dir;
    std::vector<std::string> args = bench::seededBattle(dir);
    args.erase(args.begin());  // not headless
    args.insert(args.end(), {"--seconds", "10"});
    const bench::ChildRun run = bench::runKorvel(args, {"DISPLAY=" + display});
    ::kill(server, SIGTERM);
    ::waitpid(server, nullptr, 0);
    if (!run.ok) {
      state.SkipWithError("the window run failed");
      return;
    }
    peak = std::max(peak, run.peakRssMb);
  }
  state.counters["peak_rss_mb"] = peak;
}
BENCHMARK(BM_TenWindowSecondsPeakMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
