// Requests per second korvel-timeserver serves on loopback to 8 concurrent keep-alive clients
// over 5 s, and the median latency of one request. Goal: at least 20,000 requests per second.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "tests/timeserver/timeserver_process.h"

namespace {

void BM_TimeServerKeepAlive(benchmark::State& state) {
  constexpr int kClients = 8;
  const auto kRun = std::chrono::seconds(5);
  korvel::testing::TimeServerProcess server;
  if (server.port() <= 0) {
    state.SkipWithError(("time server did not start: " + server.output()).c_str());
    return;
  }
  for (auto _ : state) {
    // Holds the clients back until all threads exist, so starting threads does not eat into the
    // measured time.
    std::atomic<bool> go{false};
    std::atomic<long> failures{0};
    std::vector<std::vector<double>> latencies(kClients);
    std::vector<std::thread> threads;
    auto start = std::chrono::steady_clock::now();
    auto end = start + kRun;
    for (int i = 0; i < kClients; ++i) {
      threads.emplace_back([&, i] {
        httplib::Client client("127.0.0.1", server.port());
        client.set_keep_alive(true);
        // Each thread writes only to its own slot, and the outer vector never changes size, so no
        // lock is needed.
        auto& mine = latencies[i];
        // Room for 200,000 samples up front keeps reallocation out of the run up to that count.
        mine.reserve(200000);
        while (!go.load()) std::this_thread::yield();
        while (true) {
          auto t0 = std::chrono::steady_clock::now();
          if (t0 >= end) break;
          auto res = client.Get("/game/serverTime");
          auto t1 = std::chrono::steady_clock::now();
          if (!res || res->status != 200) {
            // A failed request adds no sample, so it counts towards neither the rate nor the
            // median.
            failures++;
            continue;
          }
          mine.push_back(std::chrono::duration<double>(t1 - t0).count());
        }
      });
    }
    // The clients read end only after they see go, so it must be set again before the store.
    start = std::chrono::steady_clock::now();
    end = start + kRun;
    go.store(true);
    for (auto& t : threads) t.join();
    // Taken after the joins, so it includes requests begun just before end.
    double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::vector<double> all;
    for (auto& v : latencies) all.insert(all.end(), v.begin(), v.end());
    if (all.empty()) {
      state.SkipWithError("no request succeeded");
      return;
    }
    // Puts just the middle element in place without a full sort; of four samples it picks the
    // third smallest.
    std::nth_element(all.begin(), all.begin() + all.size() / 2, all.end());
    double median = all[all.size() / 2];
    state.SetIterationTime(median);
    state.counters["req_per_s"] = static_cast<double>(all.size()) / elapsed;
    state.counters["median_latency_us"] = median * 1e6;
    state.counters["failures"] = static_cast<double>(failures.load());
  }
}

}  // namespace

// The reported time is the median latency set by hand, not the five seconds an iteration lasts.
BENCHMARK(BM_TimeServerKeepAlive)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
